// A private program folder for TvShell.dll (a folder name with spaces),
// registered with the real regsvr32 and driven through COM; the helper beside
// it is the real TipfetchInfo.exe, a stand-in, or none. Files, WAVE files,
// knobs and registration helpers come from the test-support library.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "ProgramFolder.h"
#include "ProgramPaths.h"
#include "Registration.h"
#include "TestKnobs.h"
#include "TextBytes.h"
#include "WaveBuilder.h"
#include "WaveTagging.h"

// Every key registration writes, removed (before and after each test).
void RemoveShellRegistration();

enum class HelperKind { Real, Fake, None };

class ShellFolder {
 public:
  explicit ShellFolder(HelperKind helper);

  const std::wstring& Path() const { return folder_.Path(); }  // with trailing backslash
  std::wstring Dll() const { return folder_.File(L"TvShell.dll"); }
  std::wstring Data(const std::wstring& name) const { return folder_.Data(name); }
  bool AddDecoder(const std::wstring& fromBin) { return folder_.AddDecoder(fromBin); }

 private:
  tvtest::ProgramFolder folder_{L"tv shell"};
};

// COM initialised, settings and knobs cleared, and the folder's TvShell.dll
// registered with regsvr32; everything taken back afterwards.
class ShellTest : public testing::Test {
 protected:
  explicit ShellTest(HelperKind helper = HelperKind::Real) : folder_(helper) {}
  void SetUp() override;
  void TearDown() override;

  // CoCreateInstance of CTvpShell by its class identifier.
  template <typename T>
  T* Create(REFIID riid) {
    void* object = nullptr;
    const HRESULT result = CoCreateInstance(ClassId(), nullptr, CLSCTX_INPROC_SERVER, riid, &object);
    EXPECT_EQ(result, S_OK);
    return static_cast<T*>(object);
  }
  static REFCLSID ClassId();

  ShellFolder folder_;
  bool comReady_ = false;
};

// Clears the settings values and decoder cache the tests touch, and every
// TVTEST_ knob they set.
void ResetShellEnvironment();
