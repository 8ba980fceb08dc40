// The command file (option tvcmd) that hands one conversion to Rendermill,
// and the names of the kernel objects the two programs share for it.
#pragma once
#include <string>

namespace tunemill {

struct EngineRequest {
  std::wstring source;
  std::wstring destination;
  std::wstring codec;           // the encoder's library name without ".dll"
  std::wstring errorFile;
  std::wstring quitEvent;
  std::wstring watchdogEvent;
  std::wstring byteCounter;     // the shared 8-byte counter's name
  int batchId = 0;              // 0: not sent
  std::wstring priority;        // empty: not sent
  std::wstring codecOptions;    // further options for the encoder, as written (" -bits=24")
};

// The option text: every value in double quotes, in a fixed order.
std::wstring CommandFileText(const EngineRequest& request);
// The same as the file holds it: UTF-16LE without byte-order mark.
std::string CommandFileBytes(const EngineRequest& request);

// The object names of job `job` of the front end process `processId`: unique
// per run, plain ASCII (the engine converts names to the ANSI code page).
struct EngineObjectNames {
  std::wstring quitEvent;
  std::wstring watchdogEvent;
  std::wstring byteCounter;
};
EngineObjectNames ObjectNamesFor(unsigned long processId, int job);

}  // namespace tunemill
