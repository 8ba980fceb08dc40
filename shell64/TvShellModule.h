// TvShell's own process-wide state: the shared helper client, settings and
// column catalog. The module handle and the object and lock counts behind
// DllCanUnloadNow live in TvComModule.h.
#pragma once
#include <windows.h>

namespace tv {

class clTvHelperClient;
class clShellSettingsStore;
class clColumnCatalog;

// Made on first use and kept while the library is loaded; TipfetchInfo and
// the decoders are looked for in the library's folder.
clTvHelperClient& HelperClient();
clShellSettingsStore& SettingsStore();
clColumnCatalog& ColumnCatalog();

// Unloads what the library loaded itself (an in-process decoder); called when
// COM is told the library may go, never from the loader's notification.
void ReleaseLoadedLibraries();

}  // namespace tv
