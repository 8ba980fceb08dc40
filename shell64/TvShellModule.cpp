/*
 * Keeps the helper client, settings store and column catalog as function-local statics. Each one
 * is made on its first call and shared by every caller after that.
 */
#include "TvShellModule.h"

#include "TvColumnCatalog.h"
#include "TvComModule.h"
#include "TvHelperClient.h"
#include "TvShellSettingsStore.h"

namespace tv {

clTvHelperClient& HelperClient() {
  static clTvHelperClient client(ComModule());
  return client;
}

clShellSettingsStore& SettingsStore() {
  static clShellSettingsStore store;
  return store;
}

clColumnCatalog& ColumnCatalog() {
  static clColumnCatalog catalog;
  return catalog;
}

void ReleaseLoadedLibraries() { HelperClient().ReleaseDecoder(); }

}  // namespace tv
