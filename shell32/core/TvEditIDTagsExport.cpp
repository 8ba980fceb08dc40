#include "TvEditIDTagsExport.h"

#include "clIDTagContainer.h"

extern "C" int WINAPI EditIDTags(const wchar_t* listFile) {
  // Resources and the decoder folder belong to the library this code is linked into.
  HMODULE self = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&EditIDTags), &self);
  tv::EditIDTagsFromList(listFile ? listFile : L"", self, self);
  return 1;
}
