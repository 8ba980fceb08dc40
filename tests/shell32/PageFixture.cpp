#include "PageFixture.h"

#include <commctrl.h>
#include <prsht.h>

#include <cstring>

#include "NCommonControls.h"
#include "NScreen.h"
#include "TvAudioPropPageCreate.h"
#include "TvTagBlock.h"
#include "TvTrace.h"
#include "TvxShellPagesResource.h"
#include "clTvDecoder.h"

namespace pagetest {

std::wstring BinFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder = path;
  return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

std::wstring NewTempFolder(const std::wstring& name) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder =
      std::wstring(temp) + name + L"_" + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(GetTickCount());
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder + L"\\";
}

void RemoveFolder(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW((folder + L"*").c_str(), &found);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW((folder + found.cFileName).c_str());
    } while (FindNextFileW(find, &found));
    FindClose(find);
  }
  RemoveDirectoryW(folder.c_str());
}

namespace {

void Put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutId(std::vector<uint8_t>& b, const char* id) { b.insert(b.end(), id, id + 4); }

}  // namespace

bool WriteWave(const std::wstring& path, int ms, int channels, int rate, const std::vector<clTagElement>& tags) {
  const uint32_t frame = static_cast<uint32_t>(channels) * 2;
  const uint32_t dataBytes = static_cast<uint32_t>(static_cast<uint64_t>(rate) * frame * ms / 1000);
  std::vector<uint8_t> b;
  b.reserve(44 + dataBytes);
  PutId(b, "RIFF");
  Put(b, 36 + dataBytes, 4);
  PutId(b, "WAVE");
  PutId(b, "fmt ");
  Put(b, 16, 4);
  Put(b, 1, 2);
  Put(b, channels, 2);
  Put(b, rate, 4);
  Put(b, rate * frame, 4);
  Put(b, frame, 2);
  Put(b, 16, 2);
  PutId(b, "data");
  Put(b, dataBytes, 4);
  for (uint32_t i = 0; i < dataBytes / 2; ++i) Put(b, static_cast<uint32_t>((i * 37) & 0x0FFF), 2);
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, b.data(), static_cast<DWORD>(b.size()), &written, nullptr) && written == b.size();
  CloseHandle(file);
  if (!ok || tags.empty()) return ok;
  TvMessageHandles handles = {};
  clTvDecoder decoder;
  if (!decoder.Load((BinFolder() + L"decoder\\WAVE.dll").c_str()) || !decoder.Create(&handles)) return false;
  const std::vector<uint8_t> block = tv::WriteTagBlock(tags);
  return decoder.SetIDTags(path.c_str(), block.data(), static_cast<INT32>(block.size())) != 0;
}

std::vector<uint8_t> ReadBytes(const std::wstring& path) {
  std::vector<uint8_t> bytes;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  bytes.resize(GetFileSize(file, nullptr));
  DWORD got = 0;
  if (!bytes.empty()) ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
  bytes.resize(got);
  CloseHandle(file);
  return bytes;
}

int64_t FileSize(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

void Pump(int rounds) {
  MSG msg;
  for (int i = 0; i < rounds; ++i)
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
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

Sheet::Sheet(const std::vector<std::wstring>& files) {
  NInitCommonControls();
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  page_ = new clAudioPropPage(files, instance, nullptr);
  PROPSHEETPAGEW record;
  tv::FillAudioPropPageRecord(record, page_, instance);
  HPROPSHEETPAGE created = CreatePropertySheetPageW(&record);
  if (!created) {
    delete page_;
    page_ = nullptr;
    return;
  }
  PROPSHEETHEADERW header = {};
  header.dwSize = sizeof header;
  header.dwFlags = PSH_MODELESS | PSH_NOAPPLYNOW;
  header.hInstance = instance;
  header.pszCaption = L"Song.wav";
  header.nPages = 1;
  header.phpage = &created;
  sheet_ = reinterpret_cast<HWND>(PropertySheetW(&header));
  if (!sheet_) {
    page_ = nullptr;  // freed by its release callback
    return;
  }
  SetWindowPos(sheet_, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  Pump();
}

Sheet::~Sheet() { Close(); }

HWND Sheet::PageWindow() const {
  return sheet_ ? reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0)) : nullptr;
}

bool Sheet::WaitDone() {
  return page_ && PumpUntil([&] { return page_->Done(); });
}

void Sheet::Close() {
  if (sheet_) DestroyWindow(sheet_);
  sheet_ = nullptr;
  page_ = nullptr;
  Pump();
}

namespace {

// The template of the page with its font size scaled, as a pop-up.
std::vector<uint8_t> ScaledTemplate(int dpi) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(IDD_TV_AUDIOPROP_PAGE), reinterpret_cast<LPCWSTR>(RT_DIALOG));
  if (!found) return {};
  const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(instance, found)));
  std::vector<uint8_t> bytes(data, data + SizeofResource(instance, found));
  // DLGTEMPLATEEX: style at 12; then after 26 bytes menu, class and title strings, then the point size.
  DWORD style = WS_POPUP | WS_VISIBLE | WS_BORDER | DS_SETFONT;
  std::memcpy(&bytes[12], &style, 4);
  size_t at = 26;
  for (int s = 0; s < 3; ++s) {
    uint16_t first;
    std::memcpy(&first, &bytes[at], 2);
    if (first == 0xFFFF) {
      at += 4;
      continue;
    }
    while (true) {
      uint16_t c;
      std::memcpy(&c, &bytes[at], 2);
      at += 2;
      if (!c) break;
    }
  }
  uint16_t points;
  std::memcpy(&points, &bytes[at], 2);
  points = static_cast<uint16_t>(points * dpi / 96);
  std::memcpy(&bytes[at], &points, 2);
  return bytes;
}

}  // namespace

ScaledPage::ScaledPage(const std::vector<std::wstring>& files, int dpi)
    : template_(ScaledTemplate(dpi)), page_(files, GetModuleHandleW(nullptr), nullptr) {
  NInitCommonControls();
  if (template_.empty()) return;
  page_.CreateModeless(GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(template_.data()), nullptr);
  if (page_.Handle()) SetWindowPos(page_.Handle(), HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  Pump();
}

ScaledPage::~ScaledPage() {
  if (page_.Handle()) page_.Close();
  Pump();
}

bool ScaledPage::WaitDone() {
  return PumpUntil([&] { return page_.Done(); });
}

void ClickButton(NButton& button) {
  SendMessageW(button.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  SendMessageW(button.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  Pump();
}

bool WriteWindowShot(HWND window, const std::wstring& path) {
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
  BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  SelectObject(memory, old);
  BITMAPINFOHEADER info = {};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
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
  BITMAPFILEHEADER file = {};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
  HANDLE out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(out, &file, sizeof file, &written, nullptr) && WriteFile(out, &info, sizeof info, &written, nullptr) &&
            WriteFile(out, pixels.data(), static_cast<DWORD>(pixels.size()), &written, nullptr);
  CloseHandle(out);
  return ok;
}

const tv::PropRow* FindRow(const std::vector<tv::PropRow>& rows, const std::wstring& label) {
  for (const tv::PropRow& row : rows)
    if (row.label == label) return &row;
  return nullptr;
}

}  // namespace pagetest
