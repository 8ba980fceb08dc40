// TvShell's cost as Explorer sees it: the info tip of each of 200 WAVE files
// (first request, which starts TipfetchInfo, and the cached second request),
// and the column data of the folder (the column table with its extension
// list, then every default column of every file). Prints the figures; not a
// test.
//
// Usage: shell_bench.exe [files]   (TV_BIN_DIR names the bin folder that
// holds TvShell.dll, TipfetchInfo.exe and decoder\WAVE.dll)
#include <windows.h>
#include <oleauto.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "ProgramFolder.h"
#include "ProgramPaths.h"
#include "WaveBuilder.h"

namespace {

// {FED7043D-346A-414D-ACD7-550D052499A7}
const CLSID kClassId = {0xFED7043D, 0x346A, 0x414D, {0xAC, 0xD7, 0x55, 0x0D, 0x05, 0x24, 0x99, 0xA7}};

// Milliseconds from the high-resolution performance counter; only differences between two readings
// are used, so the counter's starting point does not matter.
double NowMs() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return 1000.0 * double(counter.QuadPart) / double(frequency.QuadPart);
}

// A silent WAVE file lasting `ms` milliseconds; false when the write fails.
bool WriteWave(const std::wstring& path, int ms) { return tvtest::WriteFileBytes(path, tvtest::SilentWave(ms)); }

// Collects timing samples of one kind. Print works on a sorted copy and takes the upper middle as
// the median: with 200 samples that is s[100], the 101st smallest.
struct Figures {
  std::vector<double> samples;
  void Add(double ms) { samples.push_back(ms); }
  void Print(const char* what) {
    // A kind that got no sample prints no line, e.g. the tip figures when zero files are asked
    // for.
    if (samples.empty()) return;
    std::vector<double> s = samples;
    std::sort(s.begin(), s.end());
    double total = 0;
    for (double v : s) total += v;
    std::printf("%-34s n=%4zu  mean %9.3f ms  median %9.3f ms  max %9.3f ms  total %10.1f ms\n", what, s.size(),
                total / s.size(), s[s.size() / 2], s.back(), total);
  }
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // _wtoi gives 0 for text that is not a number, so then no file is made and only the column table
  // figure is printed.
  const int files = argc > 1 ? _wtoi(argv[1]) : 200;

  // A private program folder (removed at the end), so nothing else in
  // bin\decoder takes part.
  tvtest::ProgramFolder folder(L"tv shell bench");
  if (!folder.AddFromBin(L"TvShell.dll", L"TvShell.dll") ||
      !folder.AddFromBin(L"TipfetchInfo.exe", L"TipfetchInfo.exe") || !folder.AddDecoder(L"decoder\\WAVE.dll")) {
    std::fprintf(stderr, "TvShell.dll, TipfetchInfo.exe or decoder\\WAVE.dll missing in %ls\n",
                 tvtest::BinFolder().c_str());
    return 1;
  }
  std::vector<std::wstring> paths;
  for (int i = 0; i < files; ++i) {
    paths.push_back(folder.Data(L"track " + std::to_wstring(i) + L".wav"));
    // Each file has its own length: file 0 lasts 1000 ms and file 199 lasts 1000 + 199 * 10 = 2990
    // ms.
    if (!WriteWave(paths.back(), 1000 + i * 10)) return 1;
  }

  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // The DLL is loaded from the private folder without registration, and its class factory is taken
  // straight from DllGetClassObject.
  HMODULE library = LoadLibraryW(folder.File(L"TvShell.dll").c_str());
  auto getClassObject =
      reinterpret_cast<HRESULT(WINAPI*)(REFCLSID, REFIID, void**)>(GetProcAddress(library, "DllGetClassObject"));
  IClassFactory* factory = nullptr;
  if (!getClassObject || FAILED(getClassObject(kClassId, IID_IClassFactory, reinterpret_cast<void**>(&factory)))) {
    std::fprintf(stderr, "TvShell.dll gives no class object\n");
    return 1;
  }

  Figures firstTip, cachedTip, table, perFile, perValue;
  for (const std::wstring& path : paths) {
    IPersistFile* persist = nullptr;
    // A new object for each file; Load names the file before any tip is asked for.
    factory->CreateInstance(nullptr, IID_IPersistFile, reinterpret_cast<void**>(&persist));
    IQueryInfo* info = nullptr;
    persist->QueryInterface(IID_IQueryInfo, reinterpret_cast<void**>(&info));
    persist->Load(path.c_str(), STGM_READ);
    // Two requests on the same object: the first sample goes to firstTip, the second to cachedTip.
    // The tip text is freed without being read.
    for (Figures* figures : {&firstTip, &cachedTip}) {
      PWSTR tip = nullptr;
      const double start = NowMs();
      info->GetInfoTip(0, &tip);
      figures->Add(NowMs() - start);
      CoTaskMemFree(tip);
    }
    info->Release();
    persist->Release();
  }

  IColumnProvider* provider = nullptr;
  factory->CreateInstance(nullptr, IID_IColumnProvider, reinterpret_cast<void**>(&provider));
  SHCOLUMNINIT init = {};
  // A zeroed SHCOLUMNINIT names no folder to the provider.
  provider->Initialize(&init);
  std::vector<SHCOLUMNINFO> columns;
  const double tableStart = NowMs();
  // Column indices are asked for from 0 until a result other than S_OK, and the whole enumeration
  // is timed as one sample.
  for (DWORD index = 0;; ++index) {
    SHCOLUMNINFO column = {};
    if (provider->GetColumnInfo(index, &column) != S_OK) break;
    columns.push_back(column);
  }
  table.Add(NowMs() - tableStart);
  int values = 0;
  for (const std::wstring& path : paths) {
    SHCOLUMNDATA data = {};
    // Each file is described as Explorer passes it: normal attributes, the extension in a writable
    // buffer, and the path cut to MAX_PATH - 1 characters. Because data is zeroed, the copied path
    // always ends in a zero.
    data.dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
    wchar_t extension[] = L".wav";
    data.pwszExt = extension;
    wcsncpy(data.wszFile, path.c_str(), MAX_PATH - 1);
    const double fileStart = NowMs();
    for (const SHCOLUMNINFO& column : columns) {
      VARIANT value;
      VariantInit(&value);
      const double valueStart = NowMs();
      // Only S_OK counts as a value given; calls that return anything else are still timed.
      if (provider->GetItemData(&column.scid, &data, &value) == S_OK) ++values;
      perValue.Add(NowMs() - valueStart);
      VariantClear(&value);
    }
    perFile.Add(NowMs() - fileStart);
  }
  provider->Release();
  factory->Release();

  std::printf("TvShell: %d WAVE files, %zu columns, %d values given\n", files, columns.size(), values);
  firstTip.Print("info tip, first request");
  cachedTip.Print("info tip, cached request");
  table.Print("column table with extension list");
  perFile.Print("column data, one file (all cols)");
  perValue.Print("column data, one value");
  CoUninitialize();
  FreeLibrary(library);  // so that the program folder can be removed
  return 0;
}
