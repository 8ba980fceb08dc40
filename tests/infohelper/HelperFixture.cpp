/*
 * Sets up a private program folder holding a copy of TipfetchInfo.exe and runs the helper in it.
 * Options builds the child settings that both the blocking Run and the non-blocking Start use, so
 * both runs see the same program, folder and safety limit. HelperTest resets knobs, the fake shell
 * log variable and the helper's registry settings both before and after each test, so no test
 * inherits another's decoder cache or pop-up settings.
 */
#include "HelperFixture.h"

#include "TvRegistry.h"

// Copies each char as one byte, so the bytes match the text only for narrow text.
std::vector<uint8_t> TextBytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

HelperFolder::HelperFolder() { folder_.AddFromBin(L"TipfetchInfo.exe", L"TipfetchInfo.exe"); }

tvtest::ChildOptions HelperFolder::Options(const std::wstring& arguments, DWORD safetyMs) const {
  tvtest::ChildOptions options;
  options.program = folder_.File(L"TipfetchInfo.exe");
  options.arguments = arguments;
  options.workingFolder = folder_.Path();
  options.capture = false;
  options.closeMessageBoxes = false;  // a box the helper shows holds it: the tests look for that
  options.safetyLimitMs = safetyMs;
  return options;
}

HelperRun HelperFolder::Run(const std::wstring& arguments, DWORD safetyMs) const {
  return tvtest::RunChild(Options(arguments, safetyMs));
}

std::unique_ptr<tvtest::clChild> HelperFolder::Start(const std::wstring& arguments, DWORD safetyMs) const {
  return std::unique_ptr<tvtest::clChild>(new tvtest::clChild(Options(arguments, safetyMs)));
}

// Deletes the DecoderCache and Ref trees and the three pop-up values; a test that writes any other
// setting must remove it itself.
void ResetHelperEnvironment() {
  tvtest::ClearKnobs();
  SetEnvironmentVariableW(L"TV_FAKE_TVXSHELL_LOG", nullptr);
  tv::RegDeleteTree(tv::Settings(L"DecoderCache"));
  tv::RegDeleteTree(tv::Settings(L"Ref"));
  for (const wchar_t* value : {L"PopupMaxLen", L"PopupAllowed", L"PopupExclude"})
    tv::RegDeleteValueAt(tv::Settings(), value);
}

void HelperTest::SetUp() { ResetHelperEnvironment(); }
void HelperTest::TearDown() { ResetHelperEnvironment(); }
