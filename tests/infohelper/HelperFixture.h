// A private program folder holding a copy of TipfetchInfo.exe and the plug-ins
// a test chooses, and the runs of the helper in it. Files, knobs, WAVE files
// and child processes come from the test-support library.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FileBytes.h"
#include "ProgramFolder.h"
#include "ProgramPaths.h"
#include "TestKnobs.h"
#include "TextBytes.h"
#include "WaveBuilder.h"
#include "WaveTagging.h"

std::vector<uint8_t> TextBytes(const std::string& text);

// A finished (or ended) run of the helper: finished, exitCode, elapsedMs.
using HelperRun = tvtest::ChildResult;

class HelperFolder {
 public:
  HelperFolder();

  const std::wstring& Path() const { return folder_.Path(); }  // with trailing backslash
  std::wstring Data(const std::wstring& name) const { return folder_.Data(name); }
  // Copies <bin>\from into the folder as `to` (relative paths).
  bool Copy(const std::wstring& from, const std::wstring& to) { return folder_.AddFromBin(from, to); }
  bool AddDecoder(const std::wstring& fromBin) { return folder_.AddDecoder(fromBin); }
  // Runs TipfetchInfo.exe (in the folder, with the test's own standard
  // handles) with the arguments after its quoted path.
  HelperRun Run(const std::wstring& arguments, DWORD safetyMs = 60000) const;
  std::unique_ptr<tvtest::clChild> Start(const std::wstring& arguments, DWORD safetyMs = 60000) const;

 private:
  tvtest::ChildOptions Options(const std::wstring& arguments, DWORD safetyMs) const;
  tvtest::ProgramFolder folder_{L"tvinfo"};
};

// Clears every TVTEST_ knob, the decoder cache and the pop-up and unit settings.
void ResetHelperEnvironment();

class HelperTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  HelperFolder folder_;
};
