// prop_page_bench [files]: writes a folder of tagged 1-second WAVE files
// (500 by default), then prints
//   - the decoders' own cost: every file found and opened as the page opens it,
//   - the combined view built directly,
//   - the page in a property sheet: from creating the sheet until the
//     combined view is shown (worker at below-normal priority, 250 ms poll).
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <cstdio>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "NCommonControls.h"
#include "TvAudioPropPageCreate.h"
#include "TvPropViewBuilder.h"
#include "TempFolder.h"
#include "TvTrace.h"
#include "WaveBuilder.h"
#include "WaveTagging.h"
#include "WindowPump.h"
#include "clAudioPropPage.h"
#include "clTvCodecHandler.h"
#include "clTvDecoder.h"

namespace {

double Seconds(LARGE_INTEGER from) {
  LARGE_INTEGER now, rate;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&rate);
  return double(now.QuadPart - from.QuadPart) / double(rate.QuadPart);
}

LARGE_INTEGER Now() {
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return t;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int count = argc > 1 ? _wtoi(argv[1]) : 500;
  const tvtest::TempFolder folder(L"tvpropbench");  // removed with its files at the end

  // One tagged file written by the WAVE plug-in, copied under many names.
  const std::wstring seed = folder / L"seed.wav";
  if (!tvtest::WriteFileBytes(seed, tvtest::SilentWave(1000))) {
    fwprintf(stderr, L"cannot write %ls\n", seed.c_str());
    return 1;
  }
  if (!tvtest::TagWaveFile(seed, {{L"Artist", L"Bench Artist", {}}, {L"Album", L"Bench Album", {}},
                                  {L"Title", L"Bench", {}}})) {
    fwprintf(stderr, L"no WAVE decoder beside the program\n");
    return 1;
  }
  const std::vector<uint8_t> tagged = tvtest::ReadFileData(seed);
  std::vector<std::wstring> files;
  for (int i = 0; i < count; ++i) {
    wchar_t name[32];
    swprintf(name, 32, L"track%04d.wav", i);
    files.push_back(folder / name);
    tvtest::WriteFileBytes(files.back(), tagged);
  }
  DeleteFileW(seed.c_str());
  wprintf(L"files: %d tagged 1-second WAVE files\n", count);

  {  // the decoders' own cost
    const LARGE_INTEGER start = Now();
    clTvCodecHandler handler;
    clTvDecoder decoder;
    int opened = 0;
    for (const std::wstring& path : files) {
      tv::PropFileFacts facts;
      opened += tv::ReadPropFacts(path, handler, decoder, nullptr, false, facts);
    }
    const double s = Seconds(start);
    wprintf(L"decoder find + open of every file: %.3f s (%.2f ms per file, %d opened)\n", s, s * 1000 / count, opened);
  }
  {
    const LARGE_INTEGER start = Now();
    std::vector<tv::PropRow> rows;
    tv::PropViewRequest request;
    request.files = &files;
    tv::BuildPropView(request, rows);
    wprintf(L"combined view built directly: %.3f s\n", Seconds(start));
  }
  {
    NInitCommonControls();
    const LARGE_INTEGER start = Now();
    auto* page = new clAudioPropPage(files, GetModuleHandleW(nullptr), nullptr);
    PROPSHEETPAGEW record;
    tv::FillAudioPropPageRecord(record, page, GetModuleHandleW(nullptr));
    HPROPSHEETPAGE created = CreatePropertySheetPageW(&record);
    PROPSHEETHEADERW header = {};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_MODELESS | PSH_NOAPPLYNOW;
    header.pszCaption = L"bench";
    header.nPages = 1;
    header.phpage = &created;
    HWND sheet = reinterpret_cast<HWND>(PropertySheetW(&header));
    const double shown = Seconds(start);
    tvtest::PumpUntil([page] { return page->Done(); }, 10 * 60 * 1000);
    const double ready = Seconds(start);
    wprintf(L"property sheet: shown after %.3f s, combined view ready after %.3f s\n", shown, ready);
    DestroyWindow(sheet);
  }
  return 0;
}
