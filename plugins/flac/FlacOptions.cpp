/*
 * Works out the FLAC compression level and verify choice. The stored configuration entries are
 * applied first; then the command-line options override them in order, so a later level option
 * wins.
 */
#include "FlacOptions.h"

#include "Settings.h"
#include "TextCodec.h"

namespace tvf {

const std::vector<tvw::EncoderOption>& flacOptionTable() {
  static const std::vector<tvw::EncoderOption> table = {
      {"Compression Level", "Codecs\\FLAC\\Level",
       {"Default (5)", "0 (fastest)", "1", "2", "3", "4", "5", "6", "7", "8 (smallest)"}},
      {"Verify", "Codecs\\FLAC\\Verify", {"Off", "On (slower)"}},
  };
  return table;
}

bool chooseFlacOptions(const std::u16string& commandLine, unsigned storedLevel, unsigned storedVerify,
                       FlacChoices& out, std::string& error) {
  out = FlacChoices();
  // Stored entry 0 means the default; entries 1 to 9 are levels 0 to 8, so entry 6 gives level 5.
  // Other values keep level 5.
  if (storedLevel >= 1 && storedLevel <= 9) out.level = storedLevel - 1;
  out.verify = storedVerify == 1;
  std::vector<tvw::Option> options = tvw::splitOptions(commandLine);
  for (const auto& o : options) {
    // A bare digit option such as "-7" sets the level; "-9" or "-7=x" matches no test and is
    // ignored.
    if (o.name.size() == 1 && o.name[0] >= u'0' && o.name[0] <= u'8' && o.value.empty()) {
      out.level = unsigned(o.name[0] - u'0');
    } else if (tvw::equalsNoCase(o.name, u"level") || tvw::equalsNoCase(o.name, u"compression")) {
      long level = -1;
      // A bad level stops with an error text and false; out keeps what earlier options set.
      if (!tvw::parseInteger(o.value, level) || level < 0 || level > 8) {
        error = "-level=\"" + tvw::narrow(o.value) + "\" is not a compression level (0 to 8)";
        return false;
      }
      out.level = unsigned(level);
    } else if (tvw::equalsNoCase(o.name, u"verify")) {
      // Any -verify turns verifying on, whatever its value.
      out.verify = true;
    }
  }
  return true;
}

}  // namespace tvf
