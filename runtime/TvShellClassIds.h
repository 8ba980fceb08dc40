// The class identifiers the shell libraries serve and the configuration
// program hooks into the shell: one place for both sides. Their .idl and
// .rgs files carry the same values.
#pragma once
#include <guiddef.h>

namespace tv {

// CTvxIShell of TvxShell (context menu, property pages) {2C49B5D0-ACE7-4D17-9DF0-A254A6C5A0C5}
constexpr CLSID kClsidTvxIShell = {0x2C49B5D0, 0xACE7, 0x4D17, {0x9D, 0xF0, 0xA2, 0x54, 0xA6, 0xC5, 0xA0, 0xC5}};
constexpr const wchar_t* kClsidTvxIShellText = L"{2C49B5D0-ACE7-4D17-9DF0-A254A6C5A0C5}";

// CTvpShell of TvShell (Explorer columns, info tips) {FED7043D-346A-414D-ACD7-550D052499A7}
constexpr CLSID kClsidTvpShell = {0xFED7043D, 0x346A, 0x414D, {0xAC, 0xD7, 0x55, 0x0D, 0x05, 0x24, 0x99, 0xA7}};
constexpr const wchar_t* kClsidTvpShellText = L"{FED7043D-346A-414D-ACD7-550D052499A7}";

}  // namespace tv
