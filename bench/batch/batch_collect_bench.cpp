// Prints how long the batch converter takes to list one folder of many audio
// files (the folder walk and the audio test per file) and to collect a whole
// marked tree for conversion.
//   batch_collect_bench <flat folder> <tree folder>
#include <windows.h>

#include <cstdio>
#include <string>

#include "TvAudioTypes.h"
#include "TvBatchSelection.h"
#include "TvConversionCollect.h"
#include "TvDiskWalker.h"

namespace {

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return double(to.QuadPart - from.QuadPart) / double(frequency.QuadPart);
}

tv::clAudioTypes Types() {
  tv::clAudioTypes types;
  types.AddDecodesItem(L".wav", L"WAVE Audio");
  types.AddDecodesItem(L".flac", L"FLAC Audio");
  types.AddDecodesItem(L".mp3", L"MPEG Audio");
  return types;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: batch_collect_bench <flat folder> <tree folder>\n");
    return 2;
  }
  tv::clDiskWalker walker;
  tv::clAudioTypes types = Types();
  LARGE_INTEGER start, end;

  // Listing: every entry of one folder, the audio test for each file.
  QueryPerformanceCounter(&start);
  size_t listed = 0;
  for (const tv::FolderEntry& entry : walker.List(tv::WithTrailingBackslash(argv[1])))
    if (!entry.isFolder && types.IsAudioFile(entry.name)) ++listed;
  QueryPerformanceCounter(&end);
  std::printf("list folder: %zu audio files in %.3f s\n", listed, Seconds(start, end));

  // Collecting: the tree's root marked "folder and sub-folders".
  tv::clBatchSelection selection;
  selection.ClickFolder(selection.AddRoot(argv[2]));
  QueryPerformanceCounter(&start);
  const std::vector<std::wstring> files =
      tv::CollectConversionFiles(selection, walker, [&](const std::wstring& name) { return types.IsAudioFile(name); });
  QueryPerformanceCounter(&end);
  std::printf("collect tree: %zu files in %.3f s\n", files.size(), Seconds(start, end));
  return 0;
}
