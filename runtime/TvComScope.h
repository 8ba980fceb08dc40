// COM for the lifetime of a program's run: the shell's icons, folders and
// dialogs the windows use ask for an apartment on the user-interface thread.
#pragma once
#include <objbase.h>

namespace tv {

class clComScope {
 public:
  clComScope() : initialised_(SUCCEEDED(CoInitialize(nullptr))) {}
  ~clComScope() {
    if (initialised_) CoUninitialize();
  }
  clComScope(const clComScope&) = delete;
  clComScope& operator=(const clComScope&) = delete;

 private:
  bool initialised_;
};

}  // namespace tv
