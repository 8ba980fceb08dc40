// A prompt for the file-layer tests that answers Retry/Cancel from a script.
// Temporary folders and file bytes come from the test-support library.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "TempFolder.h"
#include "TvFilePrompt.h"

namespace tvtest {

// Answers each question with the next scripted answer (Cancel when the script
// has run out) and records every box shown. `beforeAnswer` runs before each
// answer, so a test can mend the cause of a failure as a person would.
class ScriptedPrompt : public tv::clFilePrompt {
 public:
  struct Box {
    std::wstring text, caption;
    bool question;
  };
  explicit ScriptedPrompt(std::vector<bool> retries = {}) : retries_(std::move(retries)) {}
  bool AskRetry(const std::wstring& text, const std::wstring& caption) override;
  void Tell(const std::wstring& text, const std::wstring& caption) override;

  std::vector<Box> boxes;
  std::function<void()> beforeAnswer;

 private:
  std::vector<bool> retries_;
  size_t next_ = 0;
};

}  // namespace tvtest
