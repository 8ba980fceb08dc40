// A private program folder: a temporary folder laid out as the suite is
// installed (programs at the top, plug-ins in decoder\, encoder\ and DSPs\),
// with copies of the built programs and plug-ins a test chooses and a "data"
// folder for its files. Programs find their plug-ins beside themselves, so
// each test controls exactly which ones a run sees.
#pragma once
#include <string>

#include "TempFolder.h"

namespace tvtest {

class ProgramFolder {
 public:
  // The prefix names the folder under %TEMP% (it may hold spaces).
  explicit ProgramFolder(const std::wstring& prefix = L"tvprog");
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  // Every folder made and every copy so far succeeded.
  bool Ready() const { return ready_; }
  const std::wstring& Path() const { return folder_.Path(); }  // with a trailing backslash
  std::wstring File(const std::wstring& relative) const { return Path() + relative; }
  std::wstring Data(const std::wstring& name) const { return Path() + L"data\\" + name; }

  // Copies <bin>\<fromBin> to <folder>\<to> (relative paths).
  bool AddFromBin(const std::wstring& fromBin, const std::wstring& to);
  // Copies a built plug-in (path below bin\) into decoder\, encoder\ or DSPs\ under its own name.
  bool AddDecoder(const std::wstring& fromBin);
  bool AddEncoder(const std::wstring& fromBin);
  bool AddDsp(const std::wstring& fromBin);
  // The test decoder, encoder and DSP effect (tvtest_dec, tvtest, tvtest_dsp).
  bool AddTestPlugins();

 private:
  bool Note(bool ok);
  TempFolder folder_;
  bool ready_ = false;
};

}  // namespace tvtest
