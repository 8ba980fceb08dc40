// The FLAC plug-ins' tag code: Vorbis comments (the input split at zero
// bytes) to tag elements and back, and the picture measuring that reads
// image headers: no fault on any input, picture data survives.
#include "FuzzSupport.h"
#include "Pictures.h"
#include "VorbisTags.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> comments(1);
  for (std::size_t i = 0; i < size && comments.size() < 1000; ++i) {
    if (data[i] == 0)
      comments.emplace_back();
    else
      comments.back() += char(data[i]);
  }
  const tvw::TagList first = tvf::tagsFromComments(comments);
  const tvw::TagList second = tvf::tagsFromComments(tvf::commentsFromTags(first));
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
