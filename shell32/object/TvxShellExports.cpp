// The library's entry points: loading, the class object and self-registration.
#include <windows.h>

#include "CTvxIShell.h"
#include "TvComModule.h"
#include "TvEditIDTagsExport.h"
#include "TvFilePageRecord.h"
#include "TvxShellGuids.h"
#include "TvxShellRegistration.h"
#include "clTvClassFactory.h"

namespace {

const tv::TvClassEntry kClasses[] = {
    {&tv::kClsidTvxIShell, &CTvxIShell::Create},
};

// The tag editor's export lives in a static library: referenced here so its
// object is linked in and TvxShell.def can name it undecorated in both builds.
__attribute__((used)) int(WINAPI* const kEditIDTagsExport)(const wchar_t*) = &EditIDTags;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    tv::SetComModule(instance);  // resources, and the folder of the programs it starts
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID classId, REFIID riid, void** object) {
  return tv::ClassObjectFromTable(kClasses, classId, riid, object);
}

// A page the shell still shows counts like a live object.
extern "C" HRESULT WINAPI DllCanUnloadNow() {
  return tv::ComModuleIdle() && tv::clLivePage::Count() == 0 ? S_OK : S_FALSE;
}

extern "C" HRESULT WINAPI DllRegisterServer() { return tv::RegisterTvxShellServer(tv::ComModule()); }

extern "C" HRESULT WINAPI DllUnregisterServer() { return tv::UnregisterTvxShellServer(tv::ComModule()); }
