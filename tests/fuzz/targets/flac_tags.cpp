// The FLAC plug-ins' tag code: Vorbis comments (the input split at zero
// bytes) to tag elements and back, and the picture measuring that reads
// image headers: no fault on any input, every comment written is one libFLAC
// takes, picture data survives.
#include "FuzzSupport.h"
#include "Pictures.h"
#include "TextCodec.h"
#include "VorbisTags.h"

namespace {
// libFLAC's rule for a comment it writes: a non-empty field name of
// printable ASCII without '=', then '=' and UTF-8 without U+FFFE/U+FFFF.
bool legalComment(const std::string& c) {
  const std::size_t eq = c.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  for (std::size_t i = 0; i < eq; ++i)
    if (static_cast<unsigned char>(c[i]) < 0x20 || static_cast<unsigned char>(c[i]) > 0x7D) return false;
  const std::string value = c.substr(eq + 1);
  return tvw::isValidUtf8(reinterpret_cast<const std::uint8_t*>(value.data()), value.size()) &&
         value.find("\xEF\xBF\xBE") == std::string::npos && value.find("\xEF\xBF\xBF") == std::string::npos;
}

// A comment that reads back unchanged after a writing: legal, a value that
// is not empty and holds CR only as part of CR LF (a lone CR separates values).
bool plainComment(const std::string& c) {
  if (!legalComment(c) || c.back() == '=') return false;
  for (std::size_t i = c.find('='); i < c.size(); ++i)
    if (c[i] == '\r' && (i + 1 == c.size() || c[i + 1] != '\n')) return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> comments(1);
  for (std::size_t i = 0; i < size && comments.size() < 1000; ++i) {
    if (data[i] == 0)
      comments.emplace_back();
    else
      comments.back() += char(data[i]);
  }
  const tvw::TagList first = tvf::tagsFromComments(comments);
  const std::vector<std::string> written = tvf::commentsFromTags(first);
  for (const auto& c : written) FUZZ_CHECK(legalComment(c));
  const tvw::TagList second = tvf::tagsFromComments(written);
  // Plain comments survive a writing as they are.
  if (std::all_of(comments.begin(), comments.end(), plainComment)) FUZZ_CHECK(second == first);
  // Writing what was read and reading it again changes nothing more (the
  // first writing may: characters a field name cannot hold become '_',
  // empty values are left out).
  FUZZ_CHECK(tvf::tagsFromComments(tvf::commentsFromTags(second)) == second);
  for (const auto& c : comments) (void)tvf::elementNameForField(c);

  tvf::Picture picture;
  tvf::measureImage(data, size, picture);
  picture.data.assign(data, data + size);
  picture.type = size ? data[0] % 21 : 0;
  picture.mime = "image/png";
  const tvw::TagElement element = tvf::elementForPicture(picture, 1);
  const tvf::Picture back = tvf::pictureForElement(element);
  FUZZ_CHECK(back.data == picture.data);
  return 0;
}
