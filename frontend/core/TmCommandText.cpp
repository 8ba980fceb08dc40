/*
 * Builds one engine job's command-file text: source, destination and codec always, the other
 * options only when set, each as a dash, its name and a double-quoted value, then the encoder
 * options appended as written; also derives the names of the job's shared objects.
 */
#include "TmCommandText.h"

#include <cstdint>

#include "TvString.h"

namespace tunemill {

namespace {

std::wstring Option(const wchar_t* name, const std::wstring& value) {
  // Name infile and value C:\a.wav give ` -infile="C:\a.wav"`; the value goes in unchanged.
  return std::wstring(L" -") + name + L"=\"" + value + L"\"";
}

}  // namespace

std::wstring CommandFileText(const EngineRequest& request) {
  std::wstring text;
  text += Option(L"infile", request.source);
  text += Option(L"outfile", request.destination);
  text += Option(L"convert_to", request.codec);
  if (!request.errorFile.empty()) text += Option(L"errorfile", request.errorFile);
  if (!request.quitEvent.empty()) text += Option(L"evtquit", request.quitEvent);
  if (!request.watchdogEvent.empty()) text += Option(L"evtwatchdog", request.watchdogEvent);
  if (!request.byteCounter.empty()) text += Option(L"shrbytesencoded", request.byteCounter);
  if (request.batchId != 0) text += Option(L"batchid", std::to_wstring(request.batchId));
  if (!request.priority.empty()) text += Option(L"priority", request.priority);
  // Appended as is, so this text must bring its own leading space, as in " -bits=24".
  text += request.codecOptions;
  return text;
}

std::string CommandFileBytes(const EngineRequest& request) { return tv::Utf16LeBytes(CommandFileText(request)); }

EngineObjectNames ObjectNamesFor(unsigned long processId, int job) {
  // Process 42, job 3 gives Tunemill_42_3_Quit, Tunemill_42_3_Watchdog and Tunemill_42_3_Bytes.
  const std::wstring stem = L"Tunemill_" + std::to_wstring(processId) + L"_" + std::to_wstring(job);
  return {stem + L"_Quit", stem + L"_Watchdog", stem + L"_Bytes"};
}

}  // namespace tunemill
