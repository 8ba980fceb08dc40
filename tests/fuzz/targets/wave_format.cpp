// The wave format reader: any record (18 bytes and its extra bytes, or the
// extensible form) is taken or refused without a fault, and a taken one
// copies out and back unchanged.
#include <cstring>

#include "FuzzSupport.h"
#include "clWaveFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  clWaveFormat format;
  if (!format.Set(data, size)) return 0;
  (void)format.Dump();
  (void)format.IsExtensible();
  (void)format.EffectiveFormatTag();
  const std::int64_t ms = format.BytesToMs(std::int64_t(size) * 1000003);
  (void)format.MsToBytes(ms);
  (void)format.AlignDown(std::int64_t(size) * 7919);
  FUZZ_CHECK(format.Size() >= 18);
  std::vector<std::uint8_t> copy(format.Size());
  FUZZ_CHECK(format.CopyTo(copy.data(), copy.size()));
  clWaveFormat again;
  FUZZ_CHECK(again.Set(copy.data(), copy.size()));
  FUZZ_CHECK(again.Size() == format.Size());
  FUZZ_CHECK(std::memcmp(again.Record(), format.Record(), format.Size()) == 0);
  clWaveFormat assigned;
  assigned = again;
  FUZZ_CHECK(std::memcmp(assigned.Record(), format.Record(), format.Size()) == 0);
  return 0;
}
