/*
 * Reads, deletes and sets tags through the decoder plug-in that takes each file, then tells the
 * shell about the change. Each operation finds the decoder, makes one call and destroys the
 * decoder instance afterwards.
 */
#include "TvTagFileAccess.h"

#include <shlobj.h>

#include <cstring>

#include "TvPluginApi.h"
#include "TvTrace.h"

namespace tv {

namespace {

constexpr INT32 kTagsOnly = 8;
const TvMessageHandles kNoHandles = {};

}  // namespace

void ReadFileTags(const std::wstring& path, clTvCodecHandler& handler, clTvDecoder& decoder, HMODULE pluginModule,
                  clTagList& tags) {
  // The list is cleared first, so every early return leaves it empty.
  tags.Clear();
  if (!handler.FindDecoder(path, decoder, &kNoHandles, pluginModule)) return;
  TvStreamInfo stream;
  std::memset(&stream, 0, sizeof stream);
  stream.sourcePath = path.c_str();
  stream.openFlags = kTagsOnly;
  // Tags are loaded only when Open succeeds and reports a non-empty block.
  if (decoder.Open(&stream) && stream.tagBlock && stream.tagBlockSize > 0) {
    // Loaded at once: the block belongs to the instance.
    tags.Load(stream.tagBlock, stream.tagBlockSize);
  }
  decoder.DestroyInstance();
}

bool clDecoderTagFiles::DeleteTags(const std::wstring& path, const std::vector<std::wstring>& names) {
  // A file with no decoder counts as done, so deleting skips it without failing.
  if (!m_handler.FindDecoder(path, m_decoder, &kNoHandles, m_pluginModule)) return true;  // skipped like Set
  // An empty name list means one DeleteATag call with no name. Otherwise only the listed names go
  // to DeleteTags.
  const bool done = names.empty() ? m_decoder.DeleteATag(path.c_str(), nullptr) != 0
                                  : m_decoder.DeleteTags(path.c_str(), names) != 0;
  m_decoder.DestroyInstance();
  return done;
}

void clDecoderTagFiles::ReadTags(const std::wstring& path, clTagList& tags) {
  ReadFileTags(path, m_handler, m_decoder, m_pluginModule, tags);
}

clTagFileAccess::SetResult clDecoderTagFiles::SetTags(const std::wstring& path,
                                                      const std::vector<std::uint8_t>& block) {
  // Unlike DeleteTags, a missing decoder is reported as its own result, kNoDecoder, not as
  // success.
  if (!m_handler.FindDecoder(path, m_decoder, &kNoHandles, m_pluginModule)) return kNoDecoder;
  const bool done = m_decoder.SetIDTags(path.c_str(), block.data(), static_cast<INT32>(block.size())) != 0;
  m_decoder.DestroyInstance();
  return done ? kSetDone : kSetFailed;
}

void clDecoderTagFiles::Changed(const std::wstring& path) {
  // The shell is sent an update notice for the file's path, so views showing it can refresh.
  SHChangeNotify(SHCNE_UPDATEITEM, SHCNF_PATHW, path.c_str(), nullptr);
}

}  // namespace tv
