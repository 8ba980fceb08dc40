// What the wrapper tests share: a clean set of knobs per test, message
// channels to read report lines from, a temporary folder. Paths, files and
// knobs come from the test-support library.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileBytes.h"
#include "ProgramPaths.h"
#include "TempFolder.h"
#include "TestKnobs.h"
#include "TextBytes.h"
#include "TvTrace.h"

namespace tvtest {

// A pipe whose write end serves as a report channel.
class clTestChannel {
 public:
  clTestChannel();
  ~clTestChannel();
  HANDLE WriteEnd() const { return write_; }
  // Everything written so far, as UTF-16 text.
  std::wstring Take();

 private:
  HANDLE read_ = nullptr;
  HANDLE write_ = nullptr;
};

// Clears every TVTEST_ variable; a temporary folder and report channels.
class PluginTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::wstring TempPath(const std::wstring& name) const;
  // The lines the plug-ins logged (TVTEST_*_LOG points every kind at one file).
  std::vector<std::string> LogLines() const;
  bool Logged(const std::string& line) const;

  TempFolder temp_{L"tvwrap"};
  std::wstring logPath_;
  clTestChannel errors_;
  clTestChannel infos_;
  TvMessageHandles handles_ = {};
};

}  // namespace tvtest
