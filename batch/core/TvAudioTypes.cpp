/*
 * Keeps the decoders' extension entries, answers the audio test by a linear search with A-Z
 * folded, and turns exclusions to and from their stored text.
 */
#include "TvAudioTypes.h"

#include "TvBatchPaths.h"

namespace tv {

bool clAudioTypes::AddDecodesItem(const std::wstring& extension, const std::wstring& description) {
  if (extension.find(L".IGNORE") != std::wstring::npos) return false;
  entries_.push_back(AudioTypeEntry{extension, description, false});
  return true;
}

bool clAudioTypes::IsAudioFile(const std::wstring& fileName) {
  const std::wstring extension = ExtensionOfName(fileName);
  // A remembered extension is believed until ClearCache is called, so the cache must be cleared
  // whenever exclusions change.
  if (!cache_.empty() && SamePathAZ(extension, cache_)) return true;
  for (const AudioTypeEntry& entry : entries_) {
    if (!entry.excluded && SamePathAZ(entry.extension, extension)) {
      cache_ = extension;
      return true;
    }
  }
  return false;
}

std::wstring clAudioTypes::ExclusionText() const {
  std::wstring text;
  for (const AudioTypeEntry& entry : entries_)
    if (entry.excluded) text += entry.extension + L";";
  return text;
}

void clAudioTypes::ApplyExclusionText(const std::wstring& text) {
  // Each entry is tested on its own: the text ".wav;.ogg;" excludes every ".wav" and ".ogg" entry,
  // duplicates included, and includes all others.
  for (AudioTypeEntry& entry : entries_) entry.excluded = text.find(entry.extension + L";") != std::wstring::npos;
}

}  // namespace tv
