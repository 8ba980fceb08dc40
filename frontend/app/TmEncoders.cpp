/*
 * Finds each encoder library under the program's "encoder" folder, loads it, asks for its output
 * extension and its option lists, and keeps only those giving a usable extension, sorted by name
 * without case. Each option may link to a stored value; StoredOptionIndex and StoreOptionIndex
 * read and write the chosen entry's index there, with LinkKey splitting the link into a settings
 * subkey and a value name.
 */
#include "TmEncoders.h"

#include <algorithm>

#include "TvFolder.h"
#include "TvRegistry.h"
#include "TvString.h"
#include "TvTrace.h"
#include "clTvEncoder.h"

namespace tunemill {

namespace {

// Option numbers 0 to 999 are all asked. For each, entries are read until the encoder fails or
// leaves out one of the three texts; entry 0 also gives the label and the link. An option with no
// entries is dropped, but later numbers are still asked, so a gap does not end the list.
std::vector<EncoderOption> AskOptions(clTvEncoder& encoder) {
  std::vector<EncoderOption> options;
  for (int option = 0; option < 1000; ++option) {
    EncoderOption found;
    for (int entry = 0; entry < 1000; ++entry) {
      const tv::TvSettingTexts texts = encoder.GetOption(option, entry);
      if (!texts.result || !texts.hasText || !texts.hasText2 || !texts.hasText3) break;
      if (entry == 0) {
        found.label = texts.text;
        found.link = texts.text2;
      }
      found.entries.push_back(texts.text3);
    }
    if (!found.entries.empty()) options.push_back(std::move(found));
  }
  return options;
}

// Splits at the last backslash: "folder\value" gives the value name "value" under the settings
// location "folder". A link without a backslash names a value with an empty subkey.
tv::RegLocation LinkKey(const std::wstring& link, std::wstring& valueName) {
  const size_t slash = link.rfind(L'\\');
  valueName = slash == std::wstring::npos ? link : link.substr(slash + 1);
  return tv::Settings(slash == std::wstring::npos ? std::wstring() : link.substr(0, slash));
}

}  // namespace

std::vector<EncoderInfo> ListEncoders(const std::wstring& programFolder) {
  std::vector<std::wstring> paths;
  // The folder is joined without a separator, so programFolder must end in a backslash, as
  // ProgramFolder gives it.
  tv::clFolderEnum files(programFolder + L"encoder", L"*.dll", true);
  while (files.Next()) paths.push_back(files.FullPath());

  std::vector<EncoderInfo> encoders;
  const TvMessageHandles handles = {};
  for (const std::wstring& path : paths) {
    clTvEncoder encoder;
    if (!encoder.Load(path.c_str()) || !encoder.Create(&handles)) continue;
    const tv::TvSettingTexts extension = encoder.GetExtension();
    if (!extension.result || !extension.hasText || extension.text.empty() ||
        tv::EqualsNoCase(extension.text, L".IGNORE"))
      continue;
    EncoderInfo info;
    const std::wstring file = path.substr(path.rfind(L'\\') + 1);
    // Drops the last four characters, the ".dll" that the enumeration pattern matched.
    info.name = file.substr(0, file.size() - 4);
    info.extension = extension.text;
    info.options = AskOptions(encoder);
    encoders.push_back(std::move(info));
  }
  std::sort(encoders.begin(), encoders.end(), [](const EncoderInfo& a, const EncoderInfo& b) {
    return tv::AsciiLower(a.name) < tv::AsciiLower(b.name);
  });
  return encoders;
}

int StoredOptionIndex(const EncoderOption& option) {
  if (option.link.empty()) return 0;
  std::wstring name;
  const tv::RegLocation where = LinkKey(option.link, name);
  const DWORD value = tv::RegReadDword(where, name);
  // A stored index past the last entry falls back to the first. For example, 5 with three entries
  // gives 0.
  return value < option.entries.size() ? int(value) : 0;
}

bool StoreOptionIndex(const EncoderOption& option, int index) {
  if (option.link.empty()) return false;
  std::wstring name;
  const tv::RegLocation where = LinkKey(option.link, name);
  return tv::RegWriteDword(where, name, DWORD(index));
}

}  // namespace tunemill
