/*
 * Builds the column table from the allowed-columns setting and the helper's list of decoder
 * extensions once per process, then answers lookups by index, property id and extension from them.
 * EnsureBuilt must run before the lookups, and the property-id and extension lookups return null
 * or false until it has.
 */
#include "TvColumnCatalog.h"

#include "TvHelperClient.h"
#include "TvSettings.h"
#include "TvShellSettings.h"
#include "TvString.h"
#include "TvSync.h"

namespace tv {

// Built is tested before any lock, so the usual call after the first costs nothing. It is tested
// again once both the in-process lock and the named mutex are held, so a thread that waited does
// not build the tables twice.
void clColumnCatalog::EnsureBuilt(clTvHelperClient& helper) {
  if (Built()) return;
  std::lock_guard<std::mutex> local(localLock_);
  clMutex named;
  named.Create(kColumnTableMutexName);
  clMutexLock hold(named);
  if (Built()) return;  // built by another thread meanwhile
  columns_ = BuildColumnTable(ReadSettingText(setting::ColumnsAllowed));
  extensions_ = helper.RequestDecoderExtensions();
  // Set last, with release order, so a reader that loads it with acquire order and sees it set
  // also sees both tables filled.
  built_.store(true, std::memory_order_release);
}

const ColumnDescription* clColumnCatalog::At(size_t index) const {
  return index < Count() ? &columns_[index] : nullptr;
}

const ColumnDescription* clColumnCatalog::FindByPropertyId(uint32_t propertyId) const {
  if (!Built()) return nullptr;
  // Property ids come from a sum over the name and can repeat, so the first column with the id
  // wins.
  for (const ColumnDescription& column : columns_)
    if (column.propertyId == propertyId) return &column;
  return nullptr;
}

bool clColumnCatalog::ExtensionKnown(const std::wstring& extension) const {
  if (!Built() || extension.empty()) return false;
  for (const std::wstring& known : extensions_) {
    if (known == kNoRecallExtension) continue;  // the sentinel names no decoder
    if (EqualsNoCase(known, extension)) return true;
  }
  return false;
}

}  // namespace tv
