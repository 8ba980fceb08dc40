/*
 * Turns the facts of one or more audio files into labelled rows for a properties page. AddFile is
 * called once per file and accumulates the totals. Sizes, lengths and bit rates are summed. The
 * tags listed in kMergedTags are merged, and a tag that varies between files becomes kDifferent.
 * Channels, sample rate and sample size keep either the single shared value or -1. BuildPropRows
 * then walks kPropRowSpecs in table order and formats each value through RowValue. It uses the
 * one-file or many-file label and skips rows flagged for one file only.
 */
#include "TvPropRows.h"

#include "TvAudioUnits.h"
#include "TvString.h"

namespace tv {

// The columns are the one-file label, the many-file label, the layout position and width, where
// the value comes from, the tag or property key, and whether the row shows only for a single file.
// With several files the 7 flagged rows are dropped, which leaves 16.
const PropRowSpec kPropRowSpecs[kPropRowSpecCount] = {
    {L"Artist", L"Artist", -103, 7, 108, 119, PropSource::Tag, L"artist", false},
    {L"Title", L"Title", -103, 17, 108, 119, PropSource::Tag, L"title", false},
    {L"Album", L"Album", -103, 27, 108, 119, PropSource::Tag, L"album", false},
    {L"Track", L"Track", -103, 37, 108, 100, PropSource::Tag, L"track", false},
    {L"Disc", L"Disc", -178, 37, 183, 44, PropSource::Tag, L"disc", false},
    {L"Genre", L"Genre", -103, 47, 108, 119, PropSource::Tag, L"genre", false},
    {L"Year", L"Year", -103, 57, 108, 119, PropSource::Tag, L"year", false},
    {L"Rating", L"Rating", 7, 68, 74, 153, PropSource::Tag, L"rating", false},
    {L"Composer", L"Composer", 7, 78, 74, 153, PropSource::Tag, L"composer", false},
    {L"Size", L"Combined Size", 7, 93, 74, 153, PropSource::Size, nullptr, false},
    {L"Original Size", L"Original Size", 7, 103, 74, 153, PropSource::OriginalSize, nullptr, false},
    {L"Length", L"Combined Length", 7, 113, 74, 153, PropSource::Length, nullptr, false},
    {L"Channels", L"Channels", 7, 123, 74, 153, PropSource::Channels, nullptr, false},
    {L"Sample Rate", L"Sample Rate", 7, 133, 74, 153, PropSource::SampleRate, nullptr, false},
    {L"Sample Size", L"Sample Size", 7, 143, 74, 153, PropSource::SampleSize, nullptr, false},
    {L"Bit Rate", L"Average Bit Rate", 7, 153, 74, 153, PropSource::BitRate, nullptr, false},
    {L"Encoder", L"Encoder", 7, 168, 74, 153, PropSource::Property, L"encoder", true},
    {L"Encoder Settings", L"Encoder Settings", 7, 178, 74, 153, PropSource::Property, L"encoder settings", true},
    {L"Audio Quality", L"Audio Quality", 7, 188, 74, 153, PropSource::Property, L"audio quality", true},
    {L"Contains", L"Contains", 7, 198, 74, 153, PropSource::Property, L"contains", true},
    {L"Channel Mapping", L"Channel Mapping", 7, 208, 74, 153, PropSource::Property, L"channel mapping", true},
    {L"File", L"File", 7, 218, 74, 153, PropSource::FileName, nullptr, true},
    {L"Type", L"Type", 7, 228, 74, 153, PropSource::FileType, nullptr, true},
};

namespace {

// Only these tag names are combined across files; other tags are ignored when several files are
// read.
const wchar_t* const kMergedTags[] = {L"artist", L"title", L"album", L"track",
                                      L"disc",   L"genre", L"year",  L"rating"};

// 0 means no value yet and -1 means the files differ. The sequence 44100, 44100, 48000 leaves -1,
// and -1 then stays. A first value of 0 leaves the tracker unset, while a 0 after a real value
// turns it to -1.
void Track(int64_t& tracker, int64_t value) {
  if (tracker == 0)
    tracker = value;
  else if (tracker != value)
    tracker = -1;
}

bool HasName(const clTagList& tags, const std::wstring& name) { return tags.Find(name) != nullptr; }

}  // namespace

bool IsMergedTagName(const std::wstring& name) {
  for (const wchar_t* merged : kMergedTags)
    if (EqualsNoCase(name, merged)) return true;
  return false;
}

void clPropTotals::AddFile(const PropFileFacts& file, bool oneFileList) {
  // The test is taken before the increment, so only the first call sees 0.
  const bool first = filesRead == 0;
  ++filesRead;
  fileBytes += file.fileBytes;
  // Estimates the decoded size: 176400 bytes/s over 180000 ms gives 176400 * 180000 / 1000 =
  // 31,752,000 bytes.
  decodedBytes += static_cast<int64_t>(file.averageBytesPerSecond) * file.lengthMs / 1000;
  lengthMs += file.lengthMs;
  bitRateSum += file.bitRate;
  if (first) {
    firstChannels = file.channels;
    firstSampleRate = file.sampleRate;
  }
  // A one-file list copies the tags and properties whole, so each further call would replace them.
  if (oneFileList) {
    tags = file.tags;
    properties = file.properties;
  } else {
    for (const clTagElement& element : file.tags.Elements()) {
      if (element.value.empty() || !IsMergedTagName(element.name)) continue;
      if (clTagElement* merged = tags.Find(element.name)) {
        if (merged->value != element.value) merged->value = kDifferent;
      } else {
        clTagElement& added = tags.Add(element.name, element.value);
        // A name that first appears in a later file is marked as differing, because the earlier
        // files lacked it.
        if (!first) added.value = kDifferent;
      }
    }
    // A merged name that this file does not have becomes differing. An element with an empty value
    // still counts as present, because HasName checks only the name.
    for (size_t i = 0; i < tags.Count(); ++i)
      if (!HasName(file.tags, tags.At(i).name)) tags.At(i).value = kDifferent;
  }
  Track(channels, file.channels);
  Track(sampleRate, file.sampleRate);
  Track(sampleSize, file.bitsPerSample);
  // floatFlag is 1 only while every file so far is floating point; the first file that is not sets
  // it to -1 for good.
  if (first)
    floatFlag = file.floatingPoint ? 1 : -1;
  else if (!file.floatingPoint)
    floatFlag = -1;
}

int64_t OriginalSizeOf(int64_t decodedBytes, int64_t fileBytes) {
  // The decoded size is used only when it exceeds the file size by at least 1024 bytes. With a
  // 5,000,000-byte file, 31,752,000 decoded gives 31,752,000, while 5,000,500 decoded gives
  // 5,000,000.
  if (fileBytes > decodedBytes || decodedBytes - fileBytes < 1024) return fileBytes;
  return decodedBytes;
}

std::wstring PropSizeText(int64_t bytes, const UnitSettings& units, const RegionalSettings& regional) {
  if (units.fileSize == 3) return Int64ToLocalText(bytes, regional) + L" bytes";
  return SizeToText(bytes, units.fileSize == 2, regional);
}

std::wstring CompressionPart(int64_t fileBytes, int64_t decodedBytes, const RegionalSettings& regional) {
  // No compression text is added when either size is zero.
  if (fileBytes == 0 || decodedBytes == 0) return std::wstring();
  return L"  (" + PercentOfOriginalText(fileBytes, decodedBytes) + L"% of original, " +
         CompressionRatioText(decodedBytes, fileBytes, regional) + L" to 1 compression)";
}

std::wstring FileTitleOf(const std::wstring& path) {
  // Drops the folder and the last extension: "C:\Music\a.b.flac" gives "a.b".
  const size_t slash = path.find_last_of(L"\\/");
  std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos) name.erase(dot);
  return name;
}

namespace {

std::wstring ExtensionOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  const size_t dot = path.rfind(L'.');
  // A dot before the last slash belongs to a folder, so "C:\x.y\song" has no extension. A found
  // extension keeps its dot, as in ".flac".
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return std::wstring();
  return path.substr(dot);
}

// A zero total gives empty text and a negative tracker gives kDifferent. OriginalSize has no empty
// case and is always formatted.
std::wstring RowValue(const PropRowSpec& spec, const clPropTotals& t, const PropViewContext& c) {
  switch (spec.source) {
    case PropSource::Tag: {
      const clTagElement* element = t.tags.Find(spec.key);
      return element ? element->value : std::wstring();
    }
    case PropSource::Size:
      if (t.fileBytes == 0) return std::wstring();
      return PropSizeText(t.fileBytes, c.units, c.regional) + CompressionPart(t.fileBytes, t.decodedBytes, c.regional);
    case PropSource::OriginalSize:
      return PropSizeText(OriginalSizeOf(t.decodedBytes, t.fileBytes), c.units, c.regional);
    case PropSource::Length:
      if (t.lengthMs == 0) return std::wstring();
      return DurationToText(t.lengthMs, c.units.time == 4 ? 0 : static_cast<int>(c.units.time), c.regional);
    case PropSource::Channels:
      if (t.channels < 0) return kDifferent;
      return t.channels == 0 ? std::wstring() : ChannelsText(static_cast<int>(t.channels), c.units);
    case PropSource::SampleRate:
      if (t.sampleRate < 0) return kDifferent;
      if (t.sampleRate == 0) return std::wstring();
      if (c.units.freq != 0) return Int64ToLocalText(t.sampleRate, c.regional) + L" Hz\r";
      return RealToLocalText(1, static_cast<double>(t.sampleRate) / 1000.0, c.regional) + L" KHz\r";
    case PropSource::SampleSize:
      if (t.sampleSize < 0) return kDifferent;
      if (t.sampleSize == 0) return std::wstring();
      // For example "16 bit", or "32 bit floating point" when every file was floating point.
      return IntToText(static_cast<int32_t>(t.sampleSize)) + (t.floatFlag == 1 ? L" bit floating point" : L" bit");
    case PropSource::BitRate: {
      const int64_t average = t.AverageBitRate();
      if (average == 0) return std::wstring();
      // The first file's channels and sample rate are used even when later files differ.
      return BitRateText(static_cast<int32_t>(average), t.firstChannels, t.firstSampleRate, c.units, c.regional,
                         c.oneFileList);
    }
    case PropSource::Property: {
      const clTagElement* element = t.properties.Find(spec.key);
      return element ? element->value : std::wstring();
    }
    case PropSource::FileName:
      return FileTitleOf(c.path);
    case PropSource::FileType:
      return c.typeText + L"    [" + ExtensionOf(c.path) + L"]";
  }
  return std::wstring();
}

}  // namespace

std::vector<PropRow> BuildPropRows(const clPropTotals& totals, const PropViewContext& context) {
  std::vector<PropRow> rows;
  for (const PropRowSpec& spec : kPropRowSpecs) {
    if (spec.oneFileOnly && !context.oneFileList) continue;
    PropRow row;
    row.labelX = spec.labelX;
    row.y = spec.y;
    row.valueX = spec.valueX;
    row.valueWidth = spec.valueWidth;
    // The label follows the same one-file test that chose which rows to keep.
    row.label = context.oneFileList ? spec.labelOne : spec.labelMany;
    row.value = RowValue(spec, totals, context);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace tv
