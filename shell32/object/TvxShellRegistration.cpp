/*
 * Registers the type library first and then runs the registrar script, with MODULE set to this
 * module's path. Unregistration runs the same script with registration off and then removes the
 * type library.
 */
#include "TvxShellRegistration.h"

#include <string>

#include "TvComModule.h"
#include "TvRegistrar.h"
#include "TvTypeLibrary.h"
#include "TvxShellGuids.h"

namespace tv {

namespace {

RegistrarReplacements ScriptReplacements(const std::wstring& modulePath) { return {{L"MODULE", modulePath}}; }

}  // namespace

HRESULT RegisterTvxShellServer(HMODULE module) {
  const std::wstring modulePath = ModuleFilePath(module);
  // An empty path stops the call before anything is written.
  if (modulePath.empty()) return E_UNEXPECTED;
  HRESULT result = RegisterTypeLibrary(modulePath);
  if (SUCCEEDED(result))
    result = RegistrarRunResource(module, kTvxRegistryScriptId, ScriptReplacements(modulePath), true);
  if (FAILED(result)) UnregisterTvxShellServer(module);  // never half a registration
  return result;
}

HRESULT UnregisterTvxShellServer(HMODULE module) {
  const std::wstring modulePath = ModuleFilePath(module);
  HRESULT result = RegistrarRunResource(module, kTvxRegistryScriptId, ScriptReplacements(modulePath), false);
  const HRESULT library = UnregisterTypeLibrary(kLibidTvxShell, kTvxTypeLibMajor, kTvxTypeLibMinor);
  // Both steps always run. The script's failure is reported ahead of the type library's result.
  if (SUCCEEDED(result)) result = library;
  return result;
}

}  // namespace tv
