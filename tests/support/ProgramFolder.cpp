/*
 * Builds a temporary program folder with decoder, encoder, DSPs and data subfolders and copies
 * built files into it from the bin folder. Note folds each step's outcome into ready_, so one
 * failed creation or copy makes Ready false for good, while each call still returns its own
 * result.
 */
#include "ProgramFolder.h"

#include <windows.h>

#include "ProgramPaths.h"

namespace tvtest {

ProgramFolder::ProgramFolder(const std::wstring& prefix) : folder_(prefix) {
  ready_ = folder_.Ready();
  // Path() ends in a backslash, so each subfolder name is appended directly.
  for (const wchar_t* sub : {L"decoder", L"encoder", L"DSPs", L"data"})
    Note(CreateDirectoryW((Path() + sub).c_str(), nullptr) != 0);
}

bool ProgramFolder::Note(bool ok) {
  ready_ = ready_ && ok;
  return ok;
}

bool ProgramFolder::AddFromBin(const std::wstring& fromBin, const std::wstring& to) {
  return Note(CopyFileW(BinPath(fromBin).c_str(), File(to).c_str(), FALSE) != 0);
}

bool ProgramFolder::AddDecoder(const std::wstring& fromBin) { return AddFromBin(fromBin, L"decoder\\" + FileNameOf(fromBin)); }
bool ProgramFolder::AddEncoder(const std::wstring& fromBin) { return AddFromBin(fromBin, L"encoder\\" + FileNameOf(fromBin)); }
bool ProgramFolder::AddDsp(const std::wstring& fromBin) { return AddFromBin(fromBin, L"DSPs\\" + FileNameOf(fromBin)); }

bool ProgramFolder::AddTestPlugins() {
  const bool decoder = AddDecoder(L"testplugins\\decoder\\tvtest_dec.dll");
  const bool encoder = AddEncoder(L"testplugins\\encoder\\tvtest.dll");
  const bool dsp = AddDsp(L"testplugins\\DSPs\\tvtest_dsp.dll");
  // All three copies are attempted even when an earlier one fails.
  return decoder && encoder && dsp;
}

}  // namespace tvtest
