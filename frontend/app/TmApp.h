// Tunemill's start: the command line, the list file it takes over, the
// choices (stored, or given on the command line), then the window or the
// headless run.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "TmConverter.h"
#include "TmEncoders.h"
#include "TmOptions.h"
#include "TmSettings.h"

namespace tunemill {

// Everything a run needs, once the command line and the list are read.
struct RunSetup {
  std::vector<std::wstring> files;
  std::vector<EncoderInfo> encoders;
  StoredChoices choices;
  int processors = 1;
  std::wstring engine;  // Rendermill.exe beside Tunemill
  FreezeLimits limits;
};

// Reads the list file and deletes it (the caller that made it may delete it
// again later, which then finds nothing). On failure `message` says why.
bool TakeOverListFile(const std::wstring& path, std::vector<std::wstring>& files, std::wstring& message);

// The choices: the stored ones with the command line's on top; an unknown
// or missing format becomes the first encoder present.
StoredChoices ResolveChoices(const TunemillOptions& options, const StoredChoices& stored,
                             const std::vector<EncoderInfo>& encoders);

// The encoder of that name, or null.
const EncoderInfo* FindEncoder(const std::vector<EncoderInfo>& encoders, const std::wstring& name);

// Plans the batch for the current file system.
std::vector<Job> PlanBatch(const RunSetup& setup);
ConverterSettings ConverterSettingsFor(const RunSetup& setup);

// The headless run: one line per file and a summary to standard output (or
// the parent's console); 0 when no file failed or stopped, 1 otherwise.
int RunHeadless(const RunSetup& setup);

// The program: 2 when there is nothing to convert (the message is shown or
// printed), else the window's or the headless run's result.
int RunTunemill(HINSTANCE instance, const std::wstring& commandLine, int show);

}  // namespace tunemill
