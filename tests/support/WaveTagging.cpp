/*
 * Tags a WAVE file by loading the WAVE decoder from the bin folder, serializing the tags into one
 * block and passing it to the decoder's SetIDTags.
 */
#include "WaveTagging.h"

#include "ProgramPaths.h"
#include "TvTagBlock.h"
#include "TvTrace.h"
#include "clTvDecoder.h"

namespace tvtest {

bool TagWaveFile(const std::wstring& path, const std::vector<clTagElement>& tags) {
  TvMessageHandles handles = {};
  clTvDecoder decoder;
  // If loading or creation fails, it returns false before any tag is written.
  if (!decoder.Load(BinPath(L"decoder\\WAVE.dll").c_str()) || !decoder.Create(&handles)) return false;
  const std::vector<uint8_t> block = tv::WriteTagBlock(tags);
  return decoder.SetIDTags(path.c_str(), block.data(), INT32(block.size())) != 0;
}

}  // namespace tvtest
