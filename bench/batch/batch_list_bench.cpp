// Prints how long the batch converter window takes to fill its file list
// with one folder of many audio files (the folder walk, the audio test, the
// type names, icons and texts of each row, the sort and the status line),
// with the decoders beside this program.
//   batch_list_bench <flat folder>
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <cstdio>
#include <string>

#include "TvFileSystem.h"
#include "frmMain.h"

namespace {

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return double(to.QuadPart - from.QuadPart) / double(frequency.QuadPart);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: batch_list_bench <flat folder>\n");
    return 2;
  }
  CoInitialize(nullptr);
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  LARGE_INTEGER start, end;
  QueryPerformanceCounter(&start);
  // The folder as start folder: expanded down to it, marked and listed once.
  frmMain window(GetModuleHandleW(nullptr), tv::FolderOfModule(nullptr), argv[1]);
  if (!window.CreateModelessDialog()) return 1;
  QueryPerformanceCounter(&end);
  std::printf("open on the folder: %d audio files in %.3f s\n", window.List().Count(), Seconds(start, end));
  for (int run = 1; run <= 2; ++run) {
    QueryPerformanceCounter(&start);
    window.ListFolder();
    QueryPerformanceCounter(&end);
    std::printf("list folder again: %d audio files in %.3f s\n", window.List().Count(), Seconds(start, end));
  }
  window.Close();
  CoUninitialize();
  return 0;
}
