// The configuration program's platform-free rules: its command line, the
// extension list, the handler plan and the info tip rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TvConfigCommand.h"
#include "TvExtensionList.h"
#include "TvInfoTipRule.h"
#include "TvInstallPlan.h"
#include "TvShellKeys.h"

namespace {

using tv::ConfigAction;

// Each case pairs a full command line with the action ChooseConfigAction must return. Per the
// cases, options match without regard to case, with one dash or two, and only as whole words.
// Uninstall beats codec install, which beats first install, in any order, and a line with no
// option gives the dialog.
TEST(ConfigCommandTest, ChoosesTheRunFromTheOptions) {
  struct Case {
    const wchar_t* commandText;
    ConfigAction expected;
  };
  // A leading quote marks the program path, so an option inside it does not count; the unclosed
  // case shows that with no closing quote nothing is taken as an option.
  const Case cases[] = {
      {L"\"C:\\Program Files\\Tonvera\\TvConfig.exe\"", ConfigAction::Dialog},
      {L"TvConfig.exe", ConfigAction::Dialog},
      {L"\"C:\\x\\TvConfig.exe\" -tvinstall", ConfigAction::FirstInstall},
      {L"\"C:\\x\\TvConfig.exe\" --TVINSTALL", ConfigAction::FirstInstall},
      {L"\"C:\\x\\TvConfig.exe\" -codecinstall", ConfigAction::CodecInstall},
      {L"\"C:\\x\\TvConfig.exe\" -tvuninstall", ConfigAction::Uninstall},
      // Uninstall wins over the codec install, in either order, and over tvinstall.
      {L"\"C:\\x\\TvConfig.exe\" -codecinstall -tvuninstall", ConfigAction::Uninstall},
      {L"\"C:\\x\\TvConfig.exe\" -TvUninstall -codecinstall", ConfigAction::Uninstall},
      {L"\"C:\\x\\TvConfig.exe\" -tvinstall -tvuninstall", ConfigAction::Uninstall},
      {L"\"C:\\x\\TvConfig.exe\" -codecinstall -tvinstall", ConfigAction::CodecInstall},
      // Without quotes the whole text is scanned; the path holds no option.
      {L"C:\\x\\TvConfig.exe -codecinstall", ConfigAction::CodecInstall},
      // A quoted program path naming an option is not an option.
      {L"\"C:\\-tvuninstall\\TvConfig.exe\"", ConfigAction::Dialog},
      {L"\"C:\\x\\TvConfig.exe\" tvuninstall", ConfigAction::Dialog},  // no dash
      {L"\"C:\\x\\TvConfig.exe\" -tvuninstallx", ConfigAction::Dialog},
      {L"", ConfigAction::Dialog},
      {L"\"unclosed -tvuninstall", ConfigAction::Dialog},
  };
  for (const Case& c : cases) {
    // Each wchar_t is cast to char so gtest can print the command in the trace; every command here
    // is ASCII.
    SCOPED_TRACE(testing::Message() << std::string(c.commandText, c.commandText + wcslen(c.commandText)));
    EXPECT_EQ(tv::ChooseConfigAction(c.commandText), c.expected);
  }
}

// Lines may end in CR, LF or CR LF, mixed freely, and are cut into groups of three; only the first
// line of each complete group is kept. Worked: the six lines of the second case make (.ape, A, B)
// and (.ofr, C, D), giving .ape and .ofr. The two-line case forms no whole group and gives
// nothing.
TEST(ExtensionListTest, SmartInstallTextGivesTheFirstLineOfEachWholeGroup) {
  struct Case {
    const wchar_t* text;
    std::vector<std::wstring> expected;
  };
  const Case cases[] = {
      // Five lines: one group; the last two lines are ignored.
      {L".ape\r\nMonkey codec\r\nape.zip\r\n.ofr\r\nOptimFrog\r\n", {L".ape"}},
      {L".ape\nA\nB\n.ofr\nC\nD", {L".ape", L".ofr"}},
      {L".ape\rA\rB\r.ofr\rC\rD\r", {L".ape", L".ofr"}},
      {L".ape\r\nA\nB\r.ofr\r\nC\r\nD\r\n", {L".ape", L".ofr"}},
      // A group with an empty line ends the list, also when whole groups follow.
      {L".ape\nA\nB\n.ofr\n\nD\n.mpc\nE\nF\n", {L".ape"}},
      {L"\nA\nB\n.ofr\nC\nD\n", {}},
      {L"", {}},
      {L".ape\nA", {}},
  };
  for (const Case& c : cases) {
    // The eight texts all differ in length, so the length alone tells which case failed.
    SCOPED_TRACE(testing::Message() << "text of " << wcslen(c.text) << " characters");
    EXPECT_EQ(tv::SmartInstallExtensions(c.text), c.expected);
  }
}

// Add takes an item only when it is usable and not yet present, and returns whether it took it.
// Duplicates are found by folding A-Z alone, so .Wav blocks .WAV and .wav. AddDecodesItem keeps
// the same rule and also refuses items carrying the .IGNORE mark, alone or after another
// extension.
TEST(ExtensionListTest, FoldsDuplicatesOverAToZAndSkipsIgnoredItems) {
  tv::clExtensionList list;
  EXPECT_TRUE(list.Add(L".Wav"));
  EXPECT_FALSE(list.Add(L".WAV"));
  EXPECT_FALSE(list.AddDecodesItem(L".wav"));
  EXPECT_FALSE(list.AddDecodesItem(L".IGNORE"));
  EXPECT_FALSE(list.AddDecodesItem(L".xx.IGNORE"));
  EXPECT_TRUE(list.AddDecodesItem(L".ignore"));  // the mark is matched as written
  EXPECT_FALSE(list.Add(L""));
  EXPECT_TRUE(list.Add(L".\u00e4p"));
  EXPECT_TRUE(list.Add(L".\u00c4P"));  // only A-Z fold
  EXPECT_TRUE(list.AddDecodesItem(L".flac"));
  // Items keep insertion order and the first spelling of each entry, so .Wav stays as added.
  EXPECT_EQ(list.Items(), (std::vector<std::wstring>{L".Wav", L".ignore", L".\u00e4p", L".\u00c4P", L".flac"}));
}

// Extension texts become key paths of the classes root: a text that would
// reach another key ("Folder", "CLSID\\...") or is no extension is refused.
TEST(ExtensionListTest, RefusesTextsThatAreNoExtensionKey) {
  // From the cases, a usable text starts with a dot and has at least one more character. It is at
  // most 64 characters long, and it holds no backslash, tab, quote or DEL; a space is allowed.
  // Sixty-three letters after the dot pass, 64 fail.
  struct Case {
    std::wstring text;
    bool usable;
  };
  const Case cases[] = {
      {L".wav", true},
      {L".a b", true},
      {L".x", true},
      {L".", false},
      {L"", false},
      {L"wav", false},
      {L"Folder", false},
      {L".x\\..\\..\\CLSID", false},
      {L"..\\Folder", false},
      {L".x\ty", false},
      {L".x\"y", false},
      {L".\x7f", false},
      {L"." + std::wstring(63, L'a'), true},
      {L"." + std::wstring(64, L'a'), false},
  };
  // Each text goes both to IsUsableExtension and to Add on a fresh list, so Add must refuse
  // exactly what the check refuses.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "length " << c.text.size() << " text " << std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(tv::IsUsableExtension(c.text), c.usable);
    tv::clExtensionList list;
    EXPECT_EQ(list.Add(c.text), c.usable);
  }
  // AddDecodesItem refuses a class id path too, leaving the list empty.
  tv::clExtensionList list;
  EXPECT_FALSE(list.AddDecodesItem(L"CLSID\\{2C49B5D0-ACE7-4D17-9DF0-A254A6C5A0C5}"));
  EXPECT_TRUE(list.Items().empty());
}

// PlanShellInstall maps four switch values, a mode and the NT flag to one flag per handler. A
// nonzero first switch drops the context menu, the second drops the info tip, and the third drops
// the property sheet but not the touch one. The fourth adds the folder verb. Without NT both
// property sheets drop, and the audio CD verb and install follow the mode alone.
TEST(InstallPlanTest, SwitchesAndModeDecideEachHandler) {
  struct Case {
    tv::ShellSwitches switches;
    tv::ShellInstallMode mode;
    bool nt;
    bool contextMenu, infoTip, propertySheet, touchPropertySheet, folderVerb, audioCd, install;
  };
  using M = tv::ShellInstallMode;
  // Worked: the third row sets the second switch to 7, and any nonzero value counts, so only
  // infoTip turns false. In Uninstall rows every flag is false except folderVerb, which still
  // follows the fourth switch.
  const Case cases[] = {
      {{0, 0, 0, 0}, M::Install, true, true, true, true, true, false, true, true},
      {{1, 0, 0, 1}, M::Install, true, false, true, true, true, true, true, true},
      {{0, 7, 0, 0}, M::Install, true, true, false, true, true, false, true, true},
      {{0, 0, 1, 0}, M::Install, true, true, true, false, true, false, true, true},
      {{0, 0, 0, 0}, M::Install, false, true, true, false, false, false, true, true},
      {{0, 0, 0, 1}, M::Uninstall, true, false, false, false, true, false, false, false},
      {{1, 1, 1, 0}, M::Uninstall, false, false, false, false, false, false, false, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(testing::Message() << "case " << i);
    const Case& c = cases[i];
    const tv::ShellInstallPlan plan = tv::PlanShellInstall(c.switches, c.mode, c.nt);
    EXPECT_EQ(plan.contextMenu, c.contextMenu);
    EXPECT_EQ(plan.infoTip, c.infoTip);
    EXPECT_EQ(plan.propertySheet, c.propertySheet);
    EXPECT_EQ(plan.touchPropertySheet, c.touchPropertySheet);
    EXPECT_EQ(plan.folderVerb, c.folderVerb);
    EXPECT_EQ(plan.audioCdVerb, c.audioCd);
    EXPECT_EQ(plan.install, c.install);
  }
}

// PlanInfoTipKey gets the current handler, whether a kept value exists, and that value. It matches
// our class id without regard to case. Enabling writes ours and keeps any foreign handler found.
// Disabling puts a kept value back and deletes the kept copy, and it blanks the key when it holds
// ours or nothing. It never writes over a foreign handler, though a stale kept value under one is
// deleted.
TEST(InfoTipRuleTest, NeverBlanksAnotherProgramsHandler) {
  const std::wstring ours = L"{FED7043D-346A-414D-ACD7-550D052499A7}";
  const std::wstring other = L"{11111111-2222-3333-4444-555555555555}";
  struct Case {
    const char* what;
    tv::InfoTipKeyState state;
    bool enable;
    tv::InfoTipChange expected;
  };
  // Worked: ours over a kept one, disabled, starts from {ours, true, other}. It yields a write of
  // other plus deleteReplaced, so the other program's handler returns and the kept copy goes.
  const Case cases[] = {
      {"empty, enable", {L"", false, L""}, true, {true, ours, false, L"", false}},
      {"ours, enable", {ours, false, L""}, true, {true, ours, false, L"", false}},
      {"ours in lower case, disable", {L"{fed7043d-346a-414d-acd7-550d052499a7}", false, L""}, false,
       {true, L"", false, L"", false}},
      {"foreign, enable: kept beside ours", {other, false, L""}, true, {true, ours, true, other, false}},
      {"ours over a kept one, enable", {ours, true, other}, true, {true, ours, false, L"", false}},
      {"ours over a kept one, disable: put back", {ours, true, other}, false, {true, other, false, L"", true}},
      {"empty with a kept one, disable: put back", {L"", true, other}, false, {true, other, false, L"", true}},
      {"empty, disable", {L"", false, L""}, false, {true, L"", false, L"", false}},
      {"foreign, disable: left alone", {other, false, L""}, false, {false, L"", false, L"", false}},
      {"foreign over a kept one, disable", {other, true, L"{x}"}, false, {false, L"", false, L"", true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const tv::InfoTipChange change = tv::PlanInfoTipKey(c.state, ours, c.enable);
    EXPECT_EQ(change.writeHandler, c.expected.writeHandler);
    EXPECT_EQ(change.handler, c.expected.handler);
    EXPECT_EQ(change.writeReplaced, c.expected.writeReplaced);
    EXPECT_EQ(change.replaced, c.expected.replaced);
    EXPECT_EQ(change.deleteReplaced, c.expected.deleteReplaced);
  }
}

// PlanUserInfoTipKey judges the value the user sees: the user's own handler when present, else the
// machine-wide one. On disable it deletes the user's entries rather than writing a blank. It
// writes a blank for the user only when the machine-wide handler is ours, since deleting would let
// ours show.
TEST(InfoTipRuleTest, PerUserJudgesTheMergedViewAndRemovesRatherThanBlanks) {
  const std::wstring ours = L"{FED7043D-346A-414D-ACD7-550D052499A7}";
  const std::wstring other = L"{11111111-2222-3333-4444-555555555555}";
  struct Case {
    const char* what;
    tv::UserInfoTipKeyState state;  // hasHandler, handler, machineHandler, hasReplaced, replaced
    bool enable;
    tv::InfoTipChange expected;     // write, handler, writeReplaced, replaced, deleteReplaced, deleteHandler
  };
  // Worked: in the fourth case the user's key holds ours over a kept copy of the machine-wide
  // handler. Deleting both user entries lets the machine-wide handler show again, so nothing is
  // written.
  const Case cases[] = {
      {"machine-wide foreign, enable: kept", {false, L"", other, false, L""}, true, {true, ours, true, other, false, false}},
      {"user's foreign, enable: kept", {true, other, L"", false, L""}, true, {true, ours, true, other, false, false}},
      {"machine-wide ours, enable", {false, L"", ours, false, L""}, true, {true, ours, false, L"", false, false}},
      {"over a machine-wide kept one, disable: removed", {true, ours, other, true, other}, false,
       {false, L"", false, L"", true, true}},
      {"over a kept one of the user's key, disable: put back", {true, ours, L"", true, other}, false,
       {true, other, false, L"", true, false}},
      {"ours, nothing kept, disable: removed", {true, ours, L"", false, L""}, false, {false, L"", false, L"", false, true}},
      {"an old blank over a machine-wide foreign one, disable: removed", {true, L"", other, false, L""}, false,
       {false, L"", false, L"", false, true}},
      {"machine-wide ours, disable: blanked for the user", {false, L"", ours, false, L""}, false,
       {true, L"", false, L"", false, false}},
      {"user's foreign, disable: left alone", {true, other, ours, true, L"{x}"}, false, {false, L"", false, L"", true, false}},
      {"machine-wide foreign shows, disable: nothing", {false, L"", other, false, L""}, false,
       {false, L"", false, L"", false, false}},
      {"nothing anywhere, disable: nothing", {false, L"", L"", false, L""}, false, {false, L"", false, L"", false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const tv::InfoTipChange change = tv::PlanUserInfoTipKey(c.state, ours, c.enable);
    EXPECT_EQ(change.writeHandler, c.expected.writeHandler);
    EXPECT_EQ(change.handler, c.expected.handler);
    EXPECT_EQ(change.writeReplaced, c.expected.writeReplaced);
    EXPECT_EQ(change.replaced, c.expected.replaced);
    EXPECT_EQ(change.deleteReplaced, c.expected.deleteReplaced);
    EXPECT_EQ(change.deleteHandler, c.expected.deleteHandler);
  }
}

// Each key builder joins a class key with its fixed handler path, and the info tip key puts the
// interface id under ShellEx.
TEST(ShellKeysTest, BuildsTheHandlerKeysAndVerbCommands) {
  EXPECT_EQ(tv::ContextMenuHandlerKey(L"wavfile"), L"wavfile\\shellex\\ContextMenuHandlers\\TvxShell");
  EXPECT_EQ(tv::ContextMenuHandlerKey(tv::SystemAssociationKey(L".wav")),
            L"SystemFileAssociations\\.wav\\shellex\\ContextMenuHandlers\\TvxShell");
  EXPECT_EQ(tv::PropertySheetHandlerKey(L"TVXConvert"), L"TVXConvert\\shellex\\PropertySheetHandlers\\TvxPropDetails");
  EXPECT_EQ(tv::InfoTipKey(L".wav"), L".wav\\ShellEx\\{00021500-0000-0000-C000-000000000046}");
  EXPECT_EQ(tv::VerbCommandKey(tv::kFolderShellKey, tv::kFolderVerb), L"Folder\\shell\\Tonvera Batch Convert\\command");
  EXPECT_EQ(tv::VerbCommandText(L"C:\\Program Files\\Tonvera\\", tv::kBatchProgram),
            L"\"C:\\Program Files\\Tonvera\\TVXFileSelector.exe\" %1");
  // VerbCommandText quotes the folder plus program and appends %1. It adds a backslash only when
  // the folder lacks one, so C:\T becomes C:\T\Discpull.exe while the folder above keeps its
  // single one.
  EXPECT_EQ(tv::VerbCommandText(L"C:\\T", tv::kRipperProgram), L"\"C:\\T\\Discpull.exe\" %1");
}

}  // namespace
