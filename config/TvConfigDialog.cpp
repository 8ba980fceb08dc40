#include "TvConfigDialog.h"

namespace tv {

void RunConfigurationDialog() {}

}  // namespace tv
