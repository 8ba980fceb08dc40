// A stand-in for the programs the shell object starts (Tunemill.exe,
// tipfetchinfo.exe): it copies the list file its command line names to
// "<own path>.list" and then writes its command line, UTF-16LE, to
// "<own path>.cmdline" (written last: the test waits for it).
#include <windows.h>

#include <string>

namespace {

std::wstring ReadBytes(const std::wstring& path, std::string* bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return path;
  char chunk[4096];
  DWORD read = 0;
  while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read) bytes->append(chunk, read);
  CloseHandle(file);
  return path;
}

void WriteBytes(const std::wstring& path, const void* data, DWORD size) {
  const std::wstring partial = path + L".part";
  HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, data, size, &written, nullptr);
  CloseHandle(file);
  MoveFileExW(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

int wmain() {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  const std::wstring own = self;
  const std::wstring commandLine = GetCommandLineW();
  // The list file: the value in double quotes after the option's equals sign.
  const size_t equals = commandLine.find(L"=\"");
  const size_t close = commandLine.rfind(L'"');
  std::string list;
  if (equals != std::wstring::npos && close > equals + 2)
    ReadBytes(commandLine.substr(equals + 2, close - equals - 2), &list);
  WriteBytes(own + L".list", list.data(), DWORD(list.size()));
  WriteBytes(own + L".cmdline", commandLine.data(), DWORD(commandLine.size() * sizeof(wchar_t)));
  return 0;
}
