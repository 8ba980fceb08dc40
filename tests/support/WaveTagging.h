// Tags written into a WAVE file through the reference decoder
// <bin>\decoder\WAVE.dll, as the suite writes them. In the library
// tv_test_support_tags (it needs the codec host), apart from tv_test_support.
#pragma once
#include <string>
#include <vector>

#include "clTagElement.h"

namespace tvtest {

bool TagWaveFile(const std::wstring& path, const std::vector<clTagElement>& tags);

}  // namespace tvtest
