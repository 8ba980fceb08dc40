// The tag page's files as their decoder plug-ins see them: tags read with
// open flags 8, DeleteATag, Set "IDTags", and the shell told of the change.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "TvTagWrite.h"
#include "clTvCodecHandler.h"
#include "clTvDecoder.h"

namespace tv {

// The tags of one file as its decoder reports them (empty when there is no
// decoder, Open fails or the file has no tag block).
void ReadFileTags(const std::wstring& path, clTvCodecHandler& handler, clTvDecoder& decoder, HMODULE pluginModule,
                  clTagList& tags);

class clDecoderTagFiles : public clTagFileAccess {
 public:
  // The decoders lie in "decoder" beside `pluginModule`.
  explicit clDecoderTagFiles(HMODULE pluginModule) : m_pluginModule(pluginModule) {}
  bool DeleteTags(const std::wstring& path, const std::vector<std::wstring>& names) override;
  void ReadTags(const std::wstring& path, clTagList& tags) override;
  SetResult SetTags(const std::wstring& path, const std::vector<std::uint8_t>& block) override;
  void Changed(const std::wstring& path) override;

 private:
  HMODULE m_pluginModule;
  clTvCodecHandler m_handler;
  clTvDecoder m_decoder;
};

}  // namespace tv
