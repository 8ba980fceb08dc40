// %TMP% of this process (and of every child it starts meanwhile) pointed at a
// folder of the test's choice while the object lives: the temporary files a
// program under test makes land where the test can count them, or where they
// cannot be made at all.
#pragma once
#include <windows.h>

#include <string>

namespace tvtest {

class TempRedirect {
 public:
  explicit TempRedirect(const std::wstring& folder) {
    wchar_t previous[1024] = {};
    had_ = GetEnvironmentVariableW(L"TMP", previous, 1024) != 0;
    previous_ = previous;
    SetEnvironmentVariableW(L"TMP", folder.c_str());
  }
  ~TempRedirect() { SetEnvironmentVariableW(L"TMP", had_ ? previous_.c_str() : nullptr); }
  TempRedirect(const TempRedirect&) = delete;
  TempRedirect& operator=(const TempRedirect&) = delete;

 private:
  std::wstring previous_;
  bool had_ = false;
};

}  // namespace tvtest
