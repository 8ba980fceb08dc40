// Mutated PNG files decoded from buffers that end right at a PAGE_NOACCESS
// page: a read past the data faults at once instead of passing unseen.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "PngMaker.h"
#include "TvImageDecode.h"

namespace {

// Sets up kDataPages + 2 pages, all read-write at first. The first and last pages are then made
// PAGE_NOACCESS, which leaves a band of data pages between two guards. With 4096-byte pages that
// is 18 pages: the guards sit at offsets 0 and 17 * 4096, and capacity() is 65536.
class GuardedRegion {
 public:
  static constexpr size_t kDataPages = 16;
  GuardedRegion() {
    SYSTEM_INFO si;
    GetSystemInfo(&si);
    page_ = si.dwPageSize;
    base_ = static_cast<uint8_t*>(
        VirtualAlloc(nullptr, page_ * (kDataPages + 2), MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD old;
    if (base_) {
      // If VirtualAlloc fails, base_ stays null. Both protection calls are skipped and ok()
      // reports false, so the test stops at its ASSERT.
      VirtualProtect(base_, page_, PAGE_NOACCESS, &old);
      VirtualProtect(base_ + page_ * (kDataPages + 1), page_, PAGE_NOACCESS, &old);
    }
  }
  ~GuardedRegion() {
    if (base_) VirtualFree(base_, 0, MEM_RELEASE);
  }
  bool ok() const { return base_ != nullptr; }
  size_t capacity() const { return page_ * kDataPages; }
  // Copies the bytes so their last byte sits just below the trailing guard page. For example, 100
  // bytes with 4096-byte pages start at 17 * 4096 - 100. The size must not exceed capacity(). An
  // empty vector copies nothing and returns the start of the guard page itself.
  const uint8_t* AtEnd(const std::vector<uint8_t>& bytes) {
    uint8_t* at = base_ + page_ * (kDataPages + 1) - bytes.size();
    if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
    return at;
  }

 private:
  // The constructor overwrites this with the system's page size.
  size_t page_ = 4096;
  uint8_t* base_ = nullptr;
};

// Three seed PNGs: 8-bit RGBA with bKGD and gAMA chunks, a 2-bit palette image with tRNS alphas,
// and 16-bit grey plus alpha.
std::vector<std::vector<uint8_t>> Seeds() {
  std::vector<std::vector<uint8_t>> seeds;
  pngtest::PngSpec rgba;
  rgba.width = 33;
  rgba.height = 17;
  rgba.colourType = 6;
  rgba.background = true;
  rgba.backgroundRed = 40;
  rgba.gamma = 0.5;
  rgba.pixel = [](int x, int y) { return std::vector<int>{x * 7, y * 13, x ^ y, (x * y) & 255}; };
  seeds.push_back(pngtest::MakePng(rgba));
  pngtest::PngSpec palette;
  palette.width = 19;
  palette.height = 9;
  palette.colourType = 3;
  palette.bitDepth = 2;
  // Twelve bytes make four RGB entries. The 2-bit samples (x + y) & 3 range from 0 to 3, so every
  // pixel indexes a real entry.
  palette.palette = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  palette.transparency = {0, 128};
  palette.pixel = [](int x, int y) { return std::vector<int>{(x + y) & 3}; };
  seeds.push_back(pngtest::MakePng(palette));
  pngtest::PngSpec grey16;
  grey16.width = 11;
  grey16.height = 5;
  grey16.colourType = 4;
  grey16.bitDepth = 16;
  grey16.pixel = [](int x, int y) { return std::vector<int>{x * 5000, y * 9000}; };
  seeds.push_back(pngtest::MakePng(grey16));
  return seeds;
}

TEST(PngFuzz, MutatedFilesNeverReadPastTheirData) {
  GuardedRegion region;
  ASSERT_TRUE(region.ok());
  std::mt19937 rng(20261211);
  const std::vector<std::vector<uint8_t>> seeds = Seeds();
  int decoded = 0;
  // Seeds are taken in turn. The fixed generator seed makes every run apply the same mutation
  // sequence.
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> bytes = seeds[round % seeds.size()];
    ASSERT_FALSE(bytes.empty());
    // Mutation kinds: 0 writes a random byte, 1 flips one bit, 2 writes four 0xFF bytes (only
    // where four bytes remain), and 3 makes no edits and only truncates.
    const int kind = rng() % 4;
    const int edits = 1 + rng() % 6;
    for (int e = 0; e < edits; ++e) {
      const size_t at = 8 + rng() % (bytes.size() - 8);  // keep the signature: reach libpng
      if (kind == 0) bytes[at] = static_cast<uint8_t>(rng());
      if (kind == 1) bytes[at] ^= static_cast<uint8_t>(1u << (rng() % 8));
      if (kind == 2 && at + 4 <= bytes.size()) std::memset(&bytes[at], 0xFF, 4);
    }
    // Truncation keeps the 8-byte signature and always leaves fewer bytes than before, because the
    // remainder of rng() modulo (size - 8) is less than size - 8.
    if (kind == 3) bytes.resize(8 + rng() % (bytes.size() - 8));
    // AtEnd needs this: a larger buffer would start before the leading guard page.
    ASSERT_LE(bytes.size(), region.capacity());
    const uint8_t* data = region.AtEnd(bytes);
    tv::ImagePixels pixels;
    if (tv::DecodePngPixels(data, bytes.size(), pixels)) {
      ++decoded;
      // Any successful decode must fill exactly one stride per row.
      EXPECT_EQ(pixels.bgr.size(), static_cast<size_t>(pixels.Stride()) * pixels.height);
    }
  }
  EXPECT_GT(decoded, 0);  // some mutations leave a readable picture (ancillary bytes, CRC-free spots)
}

}  // namespace
