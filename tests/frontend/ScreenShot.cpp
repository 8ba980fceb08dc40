/*
 * Captures a screen rectangle through GDI as a 24-bit top-down DIB, then reorders each row into
 * RGB behind a zero filter byte. It wraps the rows in a minimal PNG: IHDR, one IDAT holding a zlib
 * stream of stored blocks, then IEND. TestsFolder gives the running program's folder as a place to
 * put such files.
 */
#include "ScreenShot.h"

#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace fetest {

namespace {

// Table-driven CRC-32 as PNG chunks carry it; the table is filled on the first call and reused
// after that.
uint32_t Crc(const std::string& bytes) {
  static uint32_t table[256];
  static bool ready = false;
  if (!ready) {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    ready = true;
  }
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void Big32(std::string& s, uint32_t v) {
  for (int i = 3; i >= 0; --i) s += char((v >> (8 * i)) & 0xFF);
}

// The length counts only the data, but the CRC covers the four type bytes plus the data, so type
// must point to at least four characters.
std::string PngChunk(const char* type, const std::string& data) {
  std::string chunk;
  Big32(chunk, uint32_t(data.size()));
  std::string body = std::string(type, 4) + data;
  chunk += body;
  Big32(chunk, Crc(body));
  return chunk;
}

// A zlib stream of stored (uncompressed) blocks.
std::string Stored(const std::string& raw) {
  std::string out = "\x78\x01";
  size_t at = 0;
  // A do-while, so an empty input still yields one final block of length zero. Each block holds at
  // most 65535 bytes: 70000 raw bytes give a block of 65535 and a last one of 4465.
  do {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    const bool last = at + n == raw.size();
    out += char(last ? 1 : 0);
    out += char(n & 0xFF);
    out += char(n >> 8);
    out += char(~n & 0xFF);
    out += char((~n >> 8) & 0xFF);
    out.append(raw, at, n);
    at += n;
  } while (at < raw.size());
  // Adler-32 of the uncompressed bytes, written big-endian after the last block.
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  Big32(out, (b << 16) | a);
  return out;
}

}  // namespace

std::wstring TestsFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder = path;
  // Keeps the trailing separator. A path without one gives npos + 1, which is 0, and so an empty
  // string.
  return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

bool WriteScreenPng(const RECT& area, const std::wstring& path) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return false;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP shot = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ previous = SelectObject(memory, shot);
  BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  // The bitmap is selected back out of the memory DC before GetDIBits reads it.
  SelectObject(memory, previous);
  BITMAPINFOHEADER info = {};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = -height;  // top-down rows
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  // DIB rows are padded to a multiple of four bytes, so width 5 gives 15 bytes, rounded up to 16.
  const int stride = (width * 3 + 3) & ~3;
  std::vector<unsigned char> pixels(size_t(stride) * height);
  const bool got = GetDIBits(memory, shot, 0, UINT(height), pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
                             DIB_RGB_COLORS) != 0;
  // GDI objects are released before the result is checked, so a failed read frees them too.
  DeleteObject(shot);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  if (!got) return false;

  std::string raw;
  raw.reserve(size_t(height) * (width * 3 + 1));
  for (int y = 0; y < height; ++y) {
    // Each PNG row begins with filter type 0. The DIB stores blue, green, red, so each pixel's
    // bytes are swapped into red, green, blue.
    raw += '\0';
    const unsigned char* row = pixels.data() + size_t(y) * stride;
    for (int x = 0; x < width; ++x) {
      raw += char(row[3 * x + 2]);
      raw += char(row[3 * x + 1]);
      raw += char(row[3 * x]);
    }
  }
  std::string header;
  Big32(header, uint32_t(width));
  Big32(header, uint32_t(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
  std::string png = "\x89PNG\r\n\x1a\n";
  png += PngChunk("IHDR", header);
  png += PngChunk("IDAT", Stored(raw));
  png += PngChunk("IEND", std::string());
  FILE* out = _wfopen(path.c_str(), L"wb");
  if (!out) return false;
  const bool ok = fwrite(png.data(), png.size(), 1, out) == 1;
  fclose(out);
  return ok;
}

}  // namespace fetest
