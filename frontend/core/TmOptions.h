// Tunemill's command line: the list file the suite hands over, and the
// choices a script (or a test) may give instead of the stored ones.
//
//   -list_to_conv="<list file>"   the files to convert (the file is taken over)
//   -silent                       no window: convert, print one line per file and a summary
//   -format=<codec>               the encoder's library name ("WAVE")
//   -outdir="<folder>"            the output folder; "" puts each file beside its source
//   -exists=skip|replace|newname  when the destination exists
//   -engines=<n>                  engines run at once
//   -watchdog_ms, -stall_ms, -grace_ms   the limits of a frozen engine
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "TmDestination.h"

namespace tunemill {

struct TunemillOptions {
  bool hasList = false;
  std::wstring listFile;
  bool silent = false;
  bool hasFormat = false;
  std::wstring format;
  bool hasOutFolder = false;
  std::wstring outFolder;
  bool hasPolicy = false;
  ExistsPolicy policy = ExistsPolicy::NewName;
  int engines = 0;  // 0: not given
  int64_t watchdogMs = -1, stallMs = -1, graceMs = -1;  // -1: not given
  std::vector<std::wstring> errors;  // options with values that make no sense
};

// `text` is the program's whole command line (the program path first, as
// the platform gives it).
TunemillOptions ParseTunemillOptions(const std::wstring& text);

// The engines to run at once: the choice, within 1..64; 0 (none) gives the
// processor count.
int EngineCount(int chosen, int processors);

}  // namespace tunemill
