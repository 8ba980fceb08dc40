// A stand-in for the converter front end: records the list file it was
// given (its bytes to the file the knob TVTEST_TUNEMILL_RECORD names, its
// path to that name plus ".path") and ends.
#include <windows.h>

#include <string>

#include "TestKnobNames.h"

int wmain(int argc, wchar_t** argv) {
  wchar_t record[1024] = {};
  const std::wstring knob = std::wstring(tvknob::kFakeTunemill) + tvknob::kRecord;
  if (!GetEnvironmentVariableW(knob.c_str(), record, 1024)) return 1;
  const std::wstring option = L"-list_to_conv=";
  for (int i = 1; i < argc; ++i) {
    const std::wstring argument = argv[i];
    if (argument.compare(0, option.size(), option) != 0) continue;
    const std::wstring list = argument.substr(option.size());
    CopyFileW(list.c_str(), record, FALSE);
    HANDLE file = CreateFileW((std::wstring(record) + L".path").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      DWORD written = 0;
      WriteFile(file, list.data(), DWORD(list.size() * sizeof(wchar_t)), &written, nullptr);
      CloseHandle(file);
    }
  }
  return 0;
}
