/*
 * Builds knob variable names from a kind prefix and a knob name, then sets or removes them in this
 * process's environment, which children started afterwards inherit. ClearKnobs wipes every TVTEST_
 * variable, so knobs set for one test do not carry into the next.
 */
#include "TestKnobs.h"

#include <windows.h>

#include <vector>

namespace tvtest {

std::wstring KnobVariable(const wchar_t* prefix, const wchar_t* name) { return std::wstring(prefix) + name; }

void SetKnob(const std::wstring& variable, const std::wstring& value) {
  // Passing nullptr deletes the variable, so a knob set to an empty value reads as absent rather
  // than empty.
  SetEnvironmentVariableW(variable.c_str(), value.empty() ? nullptr : value.c_str());
}

void SetKnob(const wchar_t* prefix, const wchar_t* name, const std::wstring& value) {
  SetKnob(KnobVariable(prefix, name), value);
}

void ClearKnobs() {
  const std::wstring prefix = tvknob::kAnyPrefix;
  std::vector<std::wstring> names;
  if (wchar_t* block = GetEnvironmentStringsW()) {
    // The block is a run of NUL-terminated "name=value" entries ended by an empty one. Names are
    // collected first and removed only after the block is freed.
    for (const wchar_t* entry = block; *entry; entry += lstrlenW(entry) + 1) {
      const std::wstring text = entry;
      if (text.compare(0, prefix.size(), prefix) == 0) names.push_back(text.substr(0, text.find(L'=')));
    }
    FreeEnvironmentStringsW(block);
  }
  for (const std::wstring& name : names) SetEnvironmentVariableW(name.c_str(), nullptr);
}

void SetLogKnobs(const std::wstring& path) {
  for (const wchar_t* prefix : {tvknob::kDecoder, tvknob::kDecoder2, tvknob::kEncoder, tvknob::kDsp})
    SetKnob(prefix, tvknob::kLog, path);
}

}  // namespace tvtest
