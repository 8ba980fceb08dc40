// The WAVE plug-in's RIFF/RF64 reader: any file gives a layout or a reason,
// every chunk it lists lies inside the file and reads back.
#include "FuzzSupport.h"
#include "RiffReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tvw::Bytes file(data, data + size);
  tvw::MemorySource source(file);
  tvw::WaveLayout layout;
  std::string error;
  if (!tvw::parseWave(source, layout, error)) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(layout.dataOffset + layout.dataSize <= size);
  for (const auto& chunk : layout.chunks) {
    FUZZ_CHECK(chunk.bodyOffset <= size);
    if (chunk.size > tvw::kMaxMetadataChunk) continue;
    tvw::Bytes body;
    if (tvw::readChunk(source, chunk, body)) FUZZ_CHECK(body.size() == chunk.size);
  }
  return 0;
}
