/*
 * Reads the five display-unit values from the settings into one UnitSettings, anew on each call.
 */
#include "TvUnitSettings.h"

#include "TvSettings.h"

namespace tv {

UnitSettings ReadUnitSettings() {
  UnitSettings units;
  units.time = ReadSetting(setting::UnitsTime);
  units.fileSize = ReadSetting(setting::UnitsFileSize);
  units.channels = ReadSetting(setting::UnitsChannels);
  units.bitRate = ReadSetting(setting::UnitsBitRate);
  units.freq = ReadSetting(setting::UnitsFreq);
  return units;
}

}  // namespace tv
