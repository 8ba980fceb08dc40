/*
 * Every box is recorded first. A question then runs the beforeAnswer hook and returns the next
 * scripted answer, or false once the script is used up.
 */
#include "FilesTestSupport.h"

namespace tvtest {

bool ScriptedPrompt::AskRetry(const std::wstring& text, const std::wstring& caption) {
  boxes.push_back({text, caption, true});
  if (beforeAnswer) beforeAnswer();
  return next_ < retries_.size() ? retries_[next_++] : false;
}

void ScriptedPrompt::Tell(const std::wstring& text, const std::wstring& caption) {
  boxes.push_back({text, caption, false});
}

}  // namespace tvtest
