#include "DialogFixture.h"

#include <shellapi.h>

#include <cstdint>
#include <vector>

#include "TvRegistry.h"
#include "TvSettings.h"

namespace cfgtest {

void Pump(int rounds) {
  MSG msg;
  for (int i = 0; i < rounds; ++i) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

bool PumpUntil(const std::function<bool()>& condition, int timeoutMs) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > static_cast<DWORD>(timeoutMs)) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    Pump(1);
  }
  return true;
}

std::wstring BinFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder = path;
  return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

std::wstring NewTempFolder(const std::wstring& name) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + name + L"_" + std::to_wstring(GetCurrentProcessId()) + L"\\";
  RemoveFolder(folder);
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

void RemoveFolder(const std::wstring& folder) {
  std::wstring from = folder;
  if (!from.empty() && from.back() == L'\\') from.pop_back();
  from.push_back(L'\0');
  SHFILEOPSTRUCTW op = {};
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
  SHFileOperationW(&op);
}

void ClearConfigSettings() {
  namespace s = tv::setting;
  const tv::SettingDef* defs[] = {&s::TvxNoConvTo, &s::TvxNoEditTag, &s::TvxFolderBC, &s::TvxNoInfoTips,
                                  &s::TvxNoExplorerColumns, &s::TvxExpColumnLoadTv, &s::TvxNoExpProp,
                                  &s::ColumnsAllowed, &s::PopupMaxLen, &s::PopupAllowed, &s::PopupExclude,
                                  &s::NoInternetForTV, &s::CDProxy, &s::CDCDDBProxyServer, &s::CDCDDBProxyPort,
                                  &s::CDCDDBProxyUser, &s::CDCDDBProxyPass, &s::TvxProfFreqConversion, &s::Debug,
                                  &s::UnitsTime, &s::UnitsFileSize, &s::UnitsChannels, &s::UnitsBitRate,
                                  &s::UnitsFreq, &s::TvxNoCDDvdDatHelper};
  for (const tv::SettingDef* def : defs) tv::DeleteSetting(*def);
}

int RowNamed(const NValueList& list, const std::wstring& name) {
  for (int i = 0; i < list.RowCount(); ++i) {
    if (list.Row(i)->name == name) return i;
  }
  return -1;
}

int RowKeyed(const NValueList& list, const std::wstring& key) {
  for (int i = 0; i < list.RowCount(); ++i) {
    if (list.Key(i) == key) return i;
  }
  return -1;
}

void ToggleRow(NValueList& list, int row) {
  list.SelectRow(row);
  SendMessageW(list.Window(), WM_KEYDOWN, VK_SPACE, 0);
  Pump();
}

void PressRowButton(NValueList& list, int row) {
  list.SelectRow(row);
  Pump();
  SendMessageW(list.RowButtonWindow(), BM_CLICK, 0, 0);
  Pump();
}

namespace {

uint32_t Crc(const uint8_t* data, size_t size, uint32_t crc = 0xFFFFFFFFu) {
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc;
}

void Be32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
  Be32(png, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  png.insert(png.end(), body.begin(), body.end());
  Be32(png, Crc(body.data(), body.size()) ^ 0xFFFFFFFFu);
}

// Stored (uncompressed) deflate blocks in a zlib stream.
std::vector<uint8_t> Zlib(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> out = {0x78, 0x01};
  size_t at = 0;
  do {
    const size_t n = raw.size() - at < 65535 ? raw.size() - at : 65535;
    out.push_back(at + n == raw.size() ? 1 : 0);
    out.push_back(static_cast<uint8_t>(n));
    out.push_back(static_cast<uint8_t>(n >> 8));
    out.push_back(static_cast<uint8_t>(~n));
    out.push_back(static_cast<uint8_t>(~n >> 8));
    out.insert(out.end(), raw.begin() + at, raw.begin() + at + n);
    at += n;
  } while (at < raw.size());
  uint32_t a = 1, b = 0;
  for (uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  Be32(out, (b << 16) | a);
  return out;
}

}  // namespace

bool WriteWindowPng(HWND window, const std::wstring& path) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  Sleep(200);
  Pump();
  RECT area = {};
  GetWindowRect(window, &area);
  const int width = area.right - area.left, height = area.bottom - area.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP shot = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, shot);
  if (FullyOnScreen(window))
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  else
    PrintWindow(window, memory, 0);
  SelectObject(memory, old);
  BITMAPINFOHEADER info = {};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = -height;  // top-down
  info.biPlanes = 1;
  info.biBitCount = 24;
  const int stride = (width * 3 + 3) & ~3;
  std::vector<uint8_t> pixels(static_cast<size_t>(stride) * height);
  const bool got = GetDIBits(memory, shot, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
                             DIB_RGB_COLORS) == height;
  DeleteObject(shot);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  if (!got) return false;
  std::vector<uint8_t> raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    const uint8_t* line = pixels.data() + static_cast<size_t>(stride) * y;
    for (int x = 0; x < width; ++x) {
      raw.push_back(line[x * 3 + 2]);
      raw.push_back(line[x * 3 + 1]);
      raw.push_back(line[x * 3]);
    }
  }
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  Be32(header, width);
  Be32(header, height);
  header.insert(header.end(), {8, 2, 0, 0, 0});
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", Zlib(raw));
  Chunk(png, "IEND", {});
  HANDLE out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(out, png.data(), static_cast<DWORD>(png.size()), &written, nullptr) != FALSE;
  CloseHandle(out);
  return ok;
}

bool FullyOnScreen(HWND window) {
  RECT r = {};
  GetWindowRect(window, &r);
  return r.left >= 0 && r.top >= 0 && r.right <= GetSystemMetrics(SM_CXSCREEN) &&
         r.bottom <= GetSystemMetrics(SM_CYSCREEN);
}

void PlaceOnScreen(HWND window) {
  RECT r = {};
  GetWindowRect(window, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  Pump();
}

}  // namespace cfgtest
