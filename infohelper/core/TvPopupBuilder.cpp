/*
 * Gathers the facts for an audio file's pop-up text and hands them to ComposePopupText.
 * BuildPopupText finds the decoder for the path and opens the file for inspection. From the open
 * stream it reads the wave format, the description figures, the tag and property blocks, and the
 * decoder's default element list. It then composes the text with the stored pop-up, unit and
 * regional settings.
 */
#include "TvPopupBuilder.h"

#include "TvFileTypeText.h"
#include "TvPluginApi.h"
#include "TvPluginGuard.h"
#include "TvPopupLabelGdi.h"
#include "TvRegionalSettings.h"
#include "TvSettings.h"
#include "TvTagBlock.h"
#include "TvTrace.h"
#include "TvUnitSettings.h"
#include "clTvCodecHandler.h"
#include "clTvDecoder.h"
#include "clWaveFormat.h"

namespace tv {

PopupSettings ReadPopupSettings() {
  return MakePopupSettings(ReadSetting(setting::PopupMaxLen), ReadSettingText(setting::PopupAllowed),
                           ReadSettingText(setting::PopupExclude));
}

namespace {

// Splits at each \r and drops empty pieces, unlike SplitPopupList, which stops at the first one:
// "A\r\rB\r" gives {"A", "B"}, since the piece after the last \r is empty and dropped.
std::vector<std::wstring> SplitAtCarriageReturns(const std::wstring& text) {
  std::vector<std::wstring> items;
  size_t start = 0;
  while (start <= text.size()) {
    size_t cr = text.find(L'\r', start);
    std::wstring item = text.substr(start, cr == std::wstring::npos ? std::wstring::npos : cr - start);
    if (!item.empty()) items.push_back(item);
    if (cr == std::wstring::npos) break;
    start = cr + 1;
  }
  return items;
}

// Reads a block the decoder returned; clTvDecoder::Open has already dropped
// one that cannot be read whole.
std::vector<clTagElement> BlockElements(const BYTE* block, INT32 size) {
  std::vector<clTagElement> elements;
  if (block && size > 0 && IsReadableBlock(block, size)) ReadTagBlock(block, size, elements);
  return elements;
}

}  // namespace

bool BuildPopupText(const std::wstring& path, std::wstring& text, HMODULE module, clPopupLabeler* labeler) {
  text.clear();
  TvMessageHandles handles = {};
  clTvCodecHandler codecs;
  clTvDecoder decoder;
  // No decoder takes the file: false, with the text left empty.
  if (!codecs.FindDecoder(path, decoder, &handles, module)) return false;

  PopupFacts facts;
  facts.path = path;
  facts.typeText = FileTypeText(path);

  TvStreamInfo stream = {};
  stream.sourcePath = path.c_str();
  stream.openFlags = TV_OPEN_INSPECT;
  // When Open fails, facts.opened stays false and the text holds only the file, location and type
  // lines.
  if (decoder.Open(&stream)) {
    facts.opened = true;
    clWaveFormat format;
    format.Set(&stream.description.format, sizeof stream.description.format);
    facts.channels = format.Channels();
    facts.sampleRate = format.SamplesPerSec();
    facts.bitsPerSample = format.BitsPerSample();
    facts.floatingPoint = format.EffectiveFormatTag() == kWaveFormatIeeeFloat;
    facts.averageBytesPerSecond = format.BytesPerSec();
    facts.bitRate = stream.description.bitRate;
    facts.lengthMs = stream.description.lengthMs;
    facts.fileSize = stream.description.sourceBytes;
    facts.tags = BlockElements(stream.tagBlock, stream.tagBlockSize);
    facts.properties = BlockElements(stream.propertyBlock, stream.propertyBlockSize);
    TvSettingTexts defaults = decoder.GetPropertyElements(true);
    // Kept only when the call succeeded and returned text; this list decides which property
    // elements show when the user's lists name neither.
    if (defaults.result && defaults.hasText) facts.defaultElements = SplitAtCarriageReturns(defaults.text);
  }

  clGdiPopupLabeler gdiLabeler;
  // Without a labeler from the caller, a local clGdiPopupLabeler is used.
  text = ComposePopupText(facts, ReadPopupSettings(), ReadUnitSettings(), LoadRegionalSettings(),
                          labeler ? *labeler : gdiLabeler);
  // True even when Open failed, since the file-level lines are still composed.
  return true;
}

}  // namespace tv
