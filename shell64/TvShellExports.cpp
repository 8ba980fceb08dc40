// The library's entry points: loading, the class objects and self-registration.
#include <windows.h>

#include "CTvpShell.h"
#include "TvComModule.h"
#include "TvShellGuids.h"
#include "TvShellModule.h"
#include "TvShellRegistration.h"
#include "clTvClassFactory.h"

namespace {

const tv::TvClassEntry kClasses[] = {
    {&tv::kClsidTvpShell, &CTvpShell::Create},
};

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    tv::SetComModule(instance);
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID classId, REFIID riid, void** object) {
  return tv::ClassObjectFromTable(kClasses, classId, riid, object);
}

extern "C" HRESULT WINAPI DllCanUnloadNow() {
  if (!tv::ComModuleIdle()) return S_FALSE;
  tv::ReleaseLoadedLibraries();  // the library goes next; a decoder it loaded goes first
  return S_OK;
}

extern "C" HRESULT WINAPI DllRegisterServer() { return tv::RegisterShellServer(tv::ComModule()); }

extern "C" HRESULT WINAPI DllUnregisterServer() { return tv::UnregisterShellServer(tv::ComModule()); }
