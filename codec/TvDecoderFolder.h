// The decoder plug-ins beside a program asked one after another, for the
// programs that list what the suite reads (TvConfig's extension list and
// Codecs tab, the batch converter's audio types).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "clTvDecoder.h"

namespace tv {

// Items a decoder's "Decodes" list is asked for at most: a list that never
// ends must not hang the program asking.
constexpr int kMaxDecodesItems = 1000;

// The decoder's "Decodes" items from index 0, ending at the first without
// text or text2 (or after kMaxDecodesItems).
std::vector<TvSettingTexts> DecodesItems(clTvDecoder& decoder);

// Every "decoder\*.dll" of `programFolder` (with its trailing "\"), in the
// file system's order, that loads and gives an instance: `visit` gets its
// path and the wrapper; the plug-in is released right after.
void ForEachDecoder(const std::wstring& programFolder,
                    const std::function<void(const std::wstring& path, clTvDecoder& decoder)>& visit);

}  // namespace tv
