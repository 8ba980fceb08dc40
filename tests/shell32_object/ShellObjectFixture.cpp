#include "ShellObjectFixture.h"

#include <cstdint>

namespace {

int g_folderCount = 0;

void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(folder + name + L"\\");
      } else {
        SetFileAttributesW((folder + name).c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW((folder + name).c_str());
      }
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(folder.c_str());
}

}  // namespace

// {2C49B5D0-ACE7-4D17-9DF0-A254A6C5A0C5}
const CLSID kClsidTvxIShell = {0x2C49B5D0, 0xACE7, 0x4D17, {0x9D, 0xF0, 0xA2, 0x54, 0xA6, 0xC5, 0xA0, 0xC5}};

std::wstring BinDir() {
  wchar_t buffer[MAX_PATH] = {};
  const DWORD n = GetEnvironmentVariableW(L"TV_BIN_DIR", buffer, MAX_PATH);
  std::wstring dir = n ? std::wstring(buffer, n) : std::wstring(L".");
  for (wchar_t& c : dir)
    if (c == L'/') c = L'\\';
  if (dir.back() != L'\\') dir += L'\\';
  return dir;
}

std::string ReadFileBytes(const std::wstring& path) {
  std::string bytes;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  char chunk[4096];
  DWORD read = 0;
  while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read) bytes.append(chunk, read);
  CloseHandle(file);
  return bytes;
}

bool WriteFileText(const std::wstring& path, const std::string& text) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr) && written == text.size();
  CloseHandle(file);
  return ok;
}

int RunRegsvr32(const std::wstring& dll, bool unregister) {
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  const std::wstring program = std::wstring(system) + L"\\regsvr32.exe";
  std::wstring command = L"\"" + program + L"\" /s " + (unregister ? L"/u " : L"") + L"\"" + dll + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(program.c_str(), &command[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                      &startup, &process))
    return -1;
  DWORD code = DWORD(-1);
  if (WaitForSingleObject(process.hProcess, 120000) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return int(code);
}

bool ClassesKeyExists(const std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

std::wstring ClassesValue(const std::wstring& path, const wchar_t* name) {
  wchar_t buffer[1024] = {};
  DWORD size = sizeof(buffer) - sizeof(wchar_t);
  if (RegGetValueW(HKEY_CLASSES_ROOT, path.c_str(), name, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
    return L"<missing>";
  return buffer;
}

void RemoveTvxRegistration() {
  const wchar_t* keys[] = {
      L"CLSID\\{2C49B5D0-ACE7-4D17-9DF0-A254A6C5A0C5}", L"TVXShell.TvxIShell", L"TVXShell.TvxIShell.1",
      L"TypeLib\\{61CFBBC0-5A16-4160-BCBA-FFB5EF3E9DAD}", L"Interface\\{EA8D12BD-FC62-4172-95A5-1654EDF0906B}",
  };
  for (const wchar_t* key : keys) {
    RegDeleteTreeW(HKEY_CLASSES_ROOT, key);
    RegDeleteKeyW(HKEY_CLASSES_ROOT, key);
  }
}

std::vector<std::wstring> ListFilesInTemp() {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((std::wstring(temp) + L"TvS*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do names.push_back(found.cFileName);
  while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

bool WaitForFile(const std::wstring& path, DWORD ms) {
  for (DWORD waited = 0; waited <= ms; waited += 50) {
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    Sleep(50);
  }
  return false;
}

TvxFolder::TvxFolder() {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  path_ = std::wstring(temp) + L"tvx sh\u00e9ll " + std::to_wstring(GetCurrentProcessId()) + L" " +
          std::to_wstring(++g_folderCount) + L"\\";
  RemoveTree(path_);
  CreateDirectoryW(path_.c_str(), nullptr);
  CreateDirectoryW((path_ + L"decoder").c_str(), nullptr);
  CreateDirectoryW((path_ + L"data").c_str(), nullptr);
  CopyFileW((BinDir() + L"TvxShell.dll").c_str(), Dll().c_str(), FALSE);
  CopyFileW((BinDir() + L"decoder\\WAVE.dll").c_str(), (path_ + L"decoder\\WAVE.dll").c_str(), FALSE);
}

TvxFolder::~TvxFolder() { RemoveTree(path_); }

bool TvxFolder::AddProgram(const std::wstring& name) const {
  return CopyFileW((BinDir() + L"testplugins\\shell32_object\\RecordingProgram.exe").c_str(), (path_ + name).c_str(),
                   FALSE) != 0;
}

bool TvxFolder::AddTipfetchInfo(const std::wstring& name) const {
  return CopyFileW((BinDir() + L"TipfetchInfo.exe").c_str(), (path_ + name).c_str(), FALSE) != 0;
}

std::wstring TvxFolder::AddDataFile(const std::wstring& name) const {
  // A short PCM WAVE file (8 kHz, mono, 8 bits, 800 samples) whatever the name says.
  std::string wave = "RIFF";
  auto put = [&wave](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) wave += char(value >> (8 * i));
  };
  put(36 + 800, 4);
  wave += "WAVEfmt ";
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(8000, 4);
  put(8000, 4);
  put(1, 2);
  put(8, 2);
  wave += "data";
  put(800, 4);
  wave.append(800, char(0x80));
  const std::wstring path = Data() + name;
  WriteFileText(path, wave);
  return path;
}

void TvxShellTest::SetUp() {
  RemoveTvxRegistration();
  RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Kestrune\\Tonvera", L"TvxNoEditTag");
  comReady_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  ASSERT_TRUE(comReady_);
  ASSERT_EQ(RunRegsvr32(folder_.Dll(), false), 0);
}

void TvxShellTest::TearDown() {
  if (comReady_) {
    CoFreeUnusedLibraries();
    CoUninitialize();
  }
  RemoveTvxRegistration();
  RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Kestrune\\Tonvera", L"TvxNoEditTag");
}

IDataObject* TvxShellTest::ShellDataObject(const std::vector<std::wstring>& names) {
  IShellFolder* desktop = nullptr;
  if (FAILED(SHGetDesktopFolder(&desktop))) return nullptr;
  std::wstring dataFolder = folder_.Data();
  PIDLIST_RELATIVE folderItem = nullptr;
  IShellFolder* folder = nullptr;
  HRESULT result = desktop->ParseDisplayName(nullptr, nullptr, &dataFolder[0], nullptr, &folderItem, nullptr);
  if (SUCCEEDED(result)) result = desktop->BindToObject(folderItem, nullptr, IID_IShellFolder, (void**)&folder);
  desktop->Release();
  CoTaskMemFree(folderItem);
  if (FAILED(result)) return nullptr;
  std::vector<PITEMID_CHILD> items;
  for (std::wstring name : names) {
    folder_.AddDataFile(name);
    PIDLIST_RELATIVE item = nullptr;
    if (SUCCEEDED(folder->ParseDisplayName(nullptr, nullptr, &name[0], nullptr, &item, nullptr)))
      items.push_back(static_cast<PITEMID_CHILD>(item));
  }
  IDataObject* data = nullptr;
  if (items.size() == names.size())
    folder->GetUIObjectOf(nullptr, UINT(items.size()), const_cast<PCUITEMID_CHILD_ARRAY>(items.data()),
                          IID_IDataObject, nullptr, (void**)&data);
  for (PITEMID_CHILD item : items) CoTaskMemFree(item);
  folder->Release();
  return data;
}

IContextMenu* TvxShellTest::MenuFor(const std::vector<std::wstring>& names) {
  IShellExtInit* init = Create<IShellExtInit>(IID_IShellExtInit);
  if (!init) return nullptr;
  IDataObject* data = ShellDataObject(names);
  EXPECT_NE(data, nullptr);
  EXPECT_EQ(init->Initialize(nullptr, data, nullptr), S_OK);
  if (data) data->Release();
  IContextMenu* menu = nullptr;
  init->QueryInterface(IID_IContextMenu, (void**)&menu);
  init->Release();
  return menu;
}
