/*
 * Asks each file's decoder plug-in for its format, tags and properties, and turns the results into
 * page rows. ReadPropFacts opens one file and copies what the decoder reports. BuildPropView runs
 * it over the requested files, adds each result to a totals object and builds the rows from the
 * totals. For a one-file list it also adds the file's type text and its picture frames.
 */
#include "TvPropViewBuilder.h"

#include <cstring>

#include "TvFileTypeText.h"
#include "TvPluginApi.h"
#include "TvTrace.h"
#include "TvRegionalSettings.h"
#include "TvRegistry.h"
#include "TvThumbnails.h"
#include "TvUnitSettings.h"
#include "clTvCodecHandler.h"
#include "clTvDecoder.h"

namespace tv {

namespace {

constexpr INT32 kPropOpenFlags = 28;  // format, tag block and property block

// The IEEE float sub-format {00000003-0000-0010-8000-00AA00389B71}.
constexpr GUID kFloatSubFormat = {0x00000003, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// Format tag 3 is plain IEEE float. For the extensible tag 0xFFFE, cbSize must be at least 22 for
// SubFormat to be present.
bool IsFloat(const WAVEFORMATEXTENSIBLE& format) {
  if (format.Format.wFormatTag == 3) return true;
  return format.Format.wFormatTag == 0xFFFE && format.Format.cbSize >= 22 &&
         std::memcmp(&format.SubFormat, &kFloatSubFormat, sizeof(GUID)) == 0;
}

int64_t FileSizeOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  // Joins the two 32-bit halves of the size. For example, high 1 and low 0 give 4294967296. If the
  // attributes cannot be read the size is 0.
  return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

}  // namespace

bool ReadPropFacts(const std::wstring& path, clTvCodecHandler& handler, clTvDecoder& decoder, HMODULE pluginModule,
                   bool withProperties, PropFileFacts& facts) {
  // FindDecoder is given empty message handles.
  static const TvMessageHandles handles = {};
  if (!handler.FindDecoder(path, decoder, &handles, pluginModule)) return false;
  TvStreamInfo stream;
  std::memset(&stream, 0, sizeof stream);
  stream.sourcePath = path.c_str();
  stream.openFlags = kPropOpenFlags;
  const bool opened = decoder.Open(&stream) != 0;
  if (opened) {
    const WAVEFORMATEXTENSIBLE& format = stream.description.format;
    // A decoder that reports no source size falls back to the size on disk.
    facts.fileBytes = stream.description.sourceBytes > 0 ? stream.description.sourceBytes : FileSizeOf(path);
    facts.averageBytesPerSecond = format.Format.nAvgBytesPerSec;
    facts.lengthMs = stream.description.lengthMs;
    facts.bitRate = stream.description.bitRate;
    facts.channels = format.Format.nChannels;
    facts.sampleRate = format.Format.nSamplesPerSec;
    facts.bitsPerSample = format.Format.wBitsPerSample;
    facts.floatingPoint = IsFloat(format);
    if (stream.tagBlock && stream.tagBlockSize > 0) facts.tags.Load(stream.tagBlock, stream.tagBlockSize);
    // The property block is loaded only when asked for, which BuildPropView does for a one-file
    // list.
    if (withProperties && stream.propertyBlock && stream.propertyBlockSize > 0)
      facts.properties.Load(stream.propertyBlock, stream.propertyBlockSize);
  }
  // DestroyInstance runs whether or not Open succeeded.
  decoder.DestroyInstance();  // the library stays for the next file of its kind
  return opened;
}

bool BuildPropView(const PropViewRequest& request, std::vector<PropRow>& rows) {
  // Rows and pictures are cleared first, so a stopped or empty run leaves nothing behind.
  rows.clear();
  if (request.pictures) request.pictures->clear();
  const std::vector<std::wstring> none;
  const std::vector<std::wstring>& files = request.files ? *request.files : none;
  const bool oneFile = files.size() == 1;
  PropViewContext context;
  context.oneFileList = oneFile;
  context.units = ReadUnitSettings();
  context.regional = LoadRegionalSettings();
  clPropTotals totals;
  clTvCodecHandler handler;
  clTvDecoder decoder;
  for (const std::wstring& path : files) {
    // The stop event is polled with zero timeout before each file. Returning here leaves `rows`
    // empty.
    if (request.stopEvent && WaitForSingleObject(request.stopEvent, 0) == WAIT_OBJECT_0) return false;
    PropFileFacts facts;
    // A file that no decoder takes or that fails to open is skipped and adds nothing to the
    // totals.
    if (!ReadPropFacts(path, handler, decoder, request.pluginModule, oneFile, facts)) continue;
    if (oneFile && request.pictures && request.resources)
      *request.pictures = MakeThumbnailFrames(facts.tags, request.resources);
    totals.AddFile(facts, oneFile);
  }
  if (oneFile) {
    context.path = files[0];
    context.typeText = FileTypeText(files[0]);
    // If no frames are left after the loop (for example, when the file could not be read), an
    // empty tag list is passed. That still yields the bare frame.
    if (request.pictures && request.pictures->empty() && request.resources)
      *request.pictures = MakeThumbnailFrames(clTagList(), request.resources);
  }
  rows = BuildPropRows(totals, context);
  return true;
}

}  // namespace tv
