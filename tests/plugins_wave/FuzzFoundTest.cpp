// Damaged tags the native fuzzing found, read by the format code as the
// plug-ins read them (their corpus cases live in tests/fuzz/corpus).
#include <gtest/gtest.h>

#include "Id3Tag.h"
#include "InfoChunk.h"
#include "TagPrinting.h"

using namespace tvw;

TEST(FuzzFound, Utf16TextWithAnOddLastByteEndsTheFrame) {
  // TIT2 in UTF-16: a byte-order mark, then one byte without a partner. The
  // frame was read for ever (an empty value each round) before.
  const Bytes tag = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 28,
                     'T', 'I', 'T', '2', 0, 0, 0, 4, 0, 0, 1, 0xFF, 0xFE, 'A',
                     'T', 'P', 'E', '1', 0, 0, 0, 4, 0, 0, 0, 'B', 'o', 'b'};
  EXPECT_EQ(parseId3(tag.data(), tag.size()).tags, (TagList{{u"Artist", u"Bob", {}}}));
}

TEST(FuzzFound, InfoItemPaddedPastTheEndStopsTheList) {
  // An odd-sized last item whose pad byte the chunk lacks, then nothing:
  // the next item's header was read beyond the chunk before.
  const Bytes body = {'I', 'N', 'F', 'O', 'I', 'N', 'A', 'M', 3, 0, 0, 0, 'a', 'b', 'c'};
  std::vector<InfoItem> items = parseInfoList(body);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].text, u"abc");
}

TEST(FuzzFound, AFrameIdUsedAsANameSharesTheStandardNamesFrame) {
  // A comment described "TPE1" reads as an element of that name; written
  // beside "Artist" it made a second TPE1 frame, which read back as a second
  // Artist element.
  Bytes id3 = buildId3({{u"Artist", u"Alpha", {}}, {u"TPE1", u"Beta", {}}}, {});
  std::string s(id3.begin(), id3.end());
  EXPECT_EQ(s.find("TPE1"), s.rfind("TPE1"));
  EXPECT_EQ(parseId3(id3.data(), id3.size()).tags, (TagList{{u"Artist", u"Alpha\rBeta", {}}}));
}

TEST(FuzzFound, AValueBeginningWithLineFeedsKeepsThemAll) {
  // Values "@" and "\n\n": joined as "@\r\n\n". Taking CR LF as one
  // separator on writing lost a line feed at every rewrite.
  const TagList tags = {{u"Artist", u"@\r\n\n", {}}};
  Bytes id3 = buildId3(tags, {});
  EXPECT_EQ(parseId3(id3.data(), id3.size()).tags, tags);
}
