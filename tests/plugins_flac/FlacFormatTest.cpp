// The FLAC plug-ins' platform-free code: comment names, several values,
// pictures, encoder options and property texts.
#include <gtest/gtest.h>

#include "FlacOptions.h"
#include "FlacProperties.h"
#include "Pictures.h"
#include "VorbisTags.h"

using tvw::TagElement;
using tvw::TagList;

namespace {

// One row of the reading table: a comment field name as it appears in the file, and the element
// name the reader is expected to give for it.
struct NameCase {
  const char* field;
  const char16_t* element;
};

class FieldNames : public ::testing::TestWithParam<NameCase> {};

// The two lowercase rows show that reading ignores case. Known names map to element names, such as
// DATE and YEAR both to Year. ReplayGain names come out in lowercase, and an unknown name such as
// MyOwnField is kept exactly as written.
TEST_P(FieldNames, ReadAsTheElementTagReadersExpect) {
  EXPECT_EQ(tvf::elementNameForField(GetParam().field), GetParam().element);
}

INSTANTIATE_TEST_SUITE_P(Table, FieldNames,
                         ::testing::Values(NameCase{"TITLE", u"Title"}, NameCase{"title", u"Title"},
                                           NameCase{"DATE", u"Year"}, NameCase{"YEAR", u"Year"},
                                           NameCase{"TRACKNUMBER", u"Track"}, NameCase{"DESCRIPTION", u"Comment"},
                                           NameCase{"COMMENT", u"Comment"}, NameCase{"ALBUMARTIST", u"Album Artist"},
                                           NameCase{"ALBUM ARTIST", u"Album Artist"}, NameCase{"DISCNUMBER", u"Disc"},
                                           NameCase{"BPM", u"Tempo"}, NameCase{"ORGANIZATION", u"Label"},
                                           NameCase{"REPLAYGAIN_TRACK_GAIN", u"replaygain_track_gain"},
                                           NameCase{"replaygain_album_peak", u"replaygain_album_peak"},
                                           NameCase{"MyOwnField", u"MyOwnField"}));

TEST(FieldNames, WrittenInTheFormWritersUse) {
  EXPECT_EQ(tvf::fieldNameForElement(u"Year"), "DATE");
  EXPECT_EQ(tvf::fieldNameForElement(u"Comment"), "COMMENT");
  EXPECT_EQ(tvf::fieldNameForElement(u"album artist"), "ALBUMARTIST");
  EXPECT_EQ(tvf::fieldNameForElement(u"replaygain_track_gain"), "REPLAYGAIN_TRACK_GAIN");
  EXPECT_EQ(tvf::fieldNameForElement(u"Replaygain_Album_Peak"), "REPLAYGAIN_ALBUM_PEAK");
  EXPECT_EQ(tvf::fieldNameForElement(u"My=Field\u00e9"), "My_Field_");
  EXPECT_EQ(tvf::fieldNameForElement(u"_private"), "_private");
  EXPECT_EQ(tvf::fieldNameForElement(u""), "");
}

TEST(Comments, SeveralOfOneNameAreOneElementWithCrSeparatedValues) {
  // "broken" has no '=' and "=x" has an empty name, so neither gives a tag. ARTIST and artist
  // merge into the first Artist element with their values joined by \r. The UTF-8 bytes of "Té"
  // decode to one UTF-16 character.
  TagList tags = tvf::tagsFromComments({"ARTIST=One", "TITLE=T\xc3\xa9", "artist=Two", "broken", "=x", "DATE=2020"});
  TagList want = {{u"Artist", u"One\rTwo", {}}, {u"Title", u"T\u00e9", {}}, {u"Year", u"2020", {}}};
  EXPECT_EQ(tags, want);
}

TEST(Comments, CrSeparatedValuesBecomeOneCommentEach) {
  // A lone \r splits a value into separate comments, but "\r\n" stays inside a value. Empty values
  // are not written, and elements carrying data, pictures included, are not written as comments
  // either. Names are written in uppercase.
  TagList tags = {{u"Artist", u"One\rTwo\r\nThree", {}},
                  {u"Title", u"", {}},
                  {u"_albumart_1_Front Album Cover", u"", {1, 2, 3}},
                  {u"_binary", u"", {4}},
                  {u"Genre", u"Rock", {}}};
  std::vector<std::string> want = {"ARTIST=One", "ARTIST=Two\r\nThree", "GENRE=Rock"};
  EXPECT_EQ(tvf::commentsFromTags(tags), want);
}

// Found by fuzzing: names that read back hidden, values that lost a line
// feed at every writing. Reading what was written gives the same list.
TEST(Comments, WritingWhatWasReadIsStable) {
  // The second and third readings are compared rather than the first and second. One writing may
  // change a list, but every later one must leave it as it is.
  std::vector<std::vector<std::string>> inputs = {
      {"\x01NAME=x", "_HIDDEN=y"},
      {"LYRICS=line 1\r\nline 2", "X=\n", "Y=a\r\n\nb", "Z=\r\n"},
      {"A=one", "A=\ntwo", "B=\r", "C=", "D=x\ry"},
      {"n\xc3\xa9=v", "~x=1", "title=t", "TITLE=u"},
  };
  for (const auto& comments : inputs) {
    TagList first = tvf::tagsFromComments(comments);
    TagList second = tvf::tagsFromComments(tvf::commentsFromTags(first));
    TagList third = tvf::tagsFromComments(tvf::commentsFromTags(second));
    EXPECT_EQ(second, third) << comments[0];
  }
  // A name starting with a control byte reads back with that byte replaced by '_', and that
  // hidden-looking name is then kept.
  EXPECT_EQ(tvf::tagsFromComments(tvf::commentsFromTags(tvf::tagsFromComments({"\x01NAME=x"}))),
            (TagList{{u"_NAME", u"x", {}}}));
  // A value made only of "\n", and one mixing "\r\n" with a bare "\n", must keep every line feed
  // through a read and a write.
  EXPECT_EQ(tvf::commentsFromTags(tvf::tagsFromComments({"X=\n", "Y=a\r\n\nb"})),
            (std::vector<std::string>{"X=\n", "Y=a\r\n\nb"}));
}

TEST(Comments, RoundTripKeepsNamesAndValues) {
  TagList tags = {{u"Title", u"A", {}}, {u"Artist", u"B\rC", {}}, {u"replaygain_track_gain", u"-3.00 dB", {}},
                  {u"MYFIELD", u"kept", {}}};
  // For these ordinary names and values, one write followed by one read gives back the same list,
  // and the \r-joined Artist comes back as one element.
  EXPECT_EQ(tvf::tagsFromComments(tvf::commentsFromTags(tags)), tags);
}

// libFLAC refuses a comment holding U+FFFE or U+FFFF, and with it every
// other tag of the file: those two are written as U+FFFD.
TEST(Comments, NoncharactersAreWrittenAsReplacementCharacters) {
  TagList tags = {{u"Title", u"a\uFFFEb\uFFFF", {}}, {u"Artist", u"fine \u00e9", {}}};
  EXPECT_EQ(tvf::commentsFromTags(tags),
            (std::vector<std::string>{"TITLE=a\xEF\xBF\xBD" "b\xEF\xBF\xBD", "ARTIST=fine \xC3\xA9"}));
}

TEST(Comments, ChannelMaskIsAboutTheStreamNotATag) {
  // The mask is written in hex with at least four digits: 0x603 becomes 0x0603. A larger mask such
  // as 0x40000 uses eight digits.
  EXPECT_EQ(tvf::channelMaskComment(0x603), "WAVEFORMATEXTENSIBLE_CHANNEL_MASK=0x0603");
  EXPECT_EQ(tvf::channelMaskComment(0x40000), "WAVEFORMATEXTENSIBLE_CHANNEL_MASK=0x00040000");
  // Parsing requires a 0x or 0X prefix and accepts either letter case. It gives 0 for a plain
  // decimal text and for more than eight hex digits.
  EXPECT_EQ(tvf::parseChannelMask("0x0603"), 0x603u);
  EXPECT_EQ(tvf::parseChannelMask("0X3f"), 0x3Fu);
  EXPECT_EQ(tvf::parseChannelMask("603"), 0u);
  EXPECT_EQ(tvf::parseChannelMask("0x12345678F"), 0u);
  // The channel-mask comment is dropped when reading, so only Title remains.
  EXPECT_EQ(tvf::tagsFromComments({"WAVEFORMATEXTENSIBLE_CHANNEL_MASK=0x0603", "TITLE=t"}),
            (TagList{{u"Title", u"t", {}}}));
  EXPECT_EQ(tvf::flacChannelMask(6), 0x3Fu);
}

// Builds a PNG signature and an IHDR chunk of length 13. The width and height are written
// big-endian, high byte first, followed by the bit depth and colour type, then zeros for the rest
// of the chunk.
tvw::Bytes pngHeader(std::uint32_t w, std::uint32_t h, std::uint8_t bits, std::uint8_t colourType) {
  tvw::Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (std::uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) b.push_back(std::uint8_t(v >> s));
  b.push_back(bits);
  b.push_back(colourType);
  b.insert(b.end(), {0, 0, 0, 0, 0, 0, 0});
  return b;
}

// One Picture is reused for all three images, so each measurement must overwrite the fields
// checked after it. For the PNG, colour type 6 at 8 bits is expected to give depth 32.
TEST(Pictures, SizeAndDepthComeFromTheImage) {
  tvf::Picture p;
  tvw::Bytes png = pngHeader(640, 480, 8, 6);
  tvf::measureImage(png.data(), png.size(), p);
  EXPECT_EQ(p.width, 640u);
  EXPECT_EQ(p.height, 480u);
  EXPECT_EQ(p.depth, 32u);

  tvw::Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0, 0xFF, 0xC2, 0, 17, 8, 0x01, 0xE0, 0x02, 0x80, 3};
  tvf::measureImage(jpeg.data(), jpeg.size(), p);
  EXPECT_EQ(p.width, 640u);
  EXPECT_EQ(p.height, 480u);
  EXPECT_EQ(p.depth, 24u);

  tvw::Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 16, 0, 8, 0, 0x82, 0, 0};
  tvf::measureImage(gif.data(), gif.size(), p);
  EXPECT_EQ(p.width, 16u);
  EXPECT_EQ(p.height, 8u);
  EXPECT_EQ(p.colors, 8u);
}

// Every prefix of the 18-byte JPEG, from empty to 17 bytes, must give width 0 without reading past
// the given size.
TEST(Pictures, DamagedImagesGiveZerosAndReadNothingOutside) {
  tvf::Picture p;
  for (std::size_t n = 0; n < 18; ++n) {
    tvw::Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0, 0xFF, 0xC2, 0, 17, 8, 0x01, 0xE0, 0x02, 0x80, 3};
    tvw::Bytes cut(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(n));
    tvf::measureImage(cut.data(), cut.size(), p);
    EXPECT_EQ(p.width, 0u) << n;
  }
  // A segment length of zero would never move the read position, so measuring must stop here
  // rather than loop.
  tvw::Bytes loop = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0};  // a segment length of zero
  tvf::measureImage(loop.data(), loop.size(), p);
  EXPECT_EQ(p.width, 0u);
}

TEST(Pictures, KindsAreTypesAndBack) {
  tvw::Bytes png = pngHeader(1, 1, 8, 2);
  // The Back Album Cover description gives picture type 4. The MIME type and depth come from the
  // PNG bytes: colour type 2 at 8 bits gives 24.
  tvf::Picture p = tvf::pictureForElement({u"_albumart_2_Back Album Cover", u"", png});
  EXPECT_EQ(p.type, 4u);
  EXPECT_EQ(p.mime, "image/png");
  EXPECT_EQ(p.depth, 24u);
  // The number in the element name comes from the argument of elementForPicture, not from the
  // original name: 2 becomes 1 here.
  EXPECT_EQ(tvf::elementForPicture(p, 1).name, u"_albumart_1_Back Album Cover");

  // An unknown description gives type 0 and is kept as the description, so it survives the way
  // back.
  tvf::Picture odd = tvf::pictureForElement({u"_albumart_1_Band at Home", u"", png});
  EXPECT_EQ(odd.type, 0u);
  EXPECT_EQ(odd.description, u"Band at Home");
  EXPECT_EQ(tvf::elementForPicture(odd, 3).name, u"_albumart_3_Band at Home");

  // A name with no description after the number comes back without one.
  tvf::Picture plain = tvf::pictureForElement({u"_albumart_1", u"", png});
  EXPECT_EQ(tvf::elementForPicture(plain, 1).name, u"_albumart_1");
}

// storedLevel and storedVerify are the saved settings. The command line, when it names a value,
// overrides them.
struct OptionCase {
  const char16_t* commandLine;
  unsigned storedLevel, storedVerify;
  bool ok;
  unsigned level;
  bool verify;
};

class EncoderOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(EncoderOptions, ChooseLevelAndVerify) {
  const OptionCase& c = GetParam();
  tvf::FlacChoices got;
  std::string error;
  // On failure the error text must mention the compression level.
  ASSERT_EQ(tvf::chooseFlacOptions(c.commandLine, c.storedLevel, c.storedVerify, got, error), c.ok) << error;
  if (!c.ok) {
    EXPECT_NE(error.find("compression level"), std::string::npos);
    return;
  }
  EXPECT_EQ(got.level, c.level);
  EXPECT_EQ(got.verify, c.verify);
}

// With nothing stored and an empty command line, level 5 is used. A stored level of 1 gives level
// 0 and 9 gives 8, so the stored value is the level plus one. Out-of-range stored values (42, 7)
// fall back to level 5 without verify. Level 9 and non-numeric levels are refused. Quoted values,
// a space in place of '=', and the short form -3 are all accepted.
INSTANTIATE_TEST_SUITE_P(Table, EncoderOptions,
                         ::testing::Values(OptionCase{u"", 0, 0, true, 5, false},
                                           OptionCase{u" -level=\"8\"", 0, 0, true, 8, false},
                                           OptionCase{u" -level 0 -verify", 0, 0, true, 0, true},
                                           OptionCase{u" -3", 0, 0, true, 3, false},
                                           OptionCase{u"", 1, 1, true, 0, true},
                                           OptionCase{u"", 9, 0, true, 8, false},
                                           OptionCase{u" -level=2", 9, 0, true, 2, false},
                                           OptionCase{u"", 42, 7, true, 5, false},
                                           OptionCase{u" -level=9", 0, 0, false, 0, false},
                                           OptionCase{u" -level=high", 0, 0, false, 0, false}));

// The ten Level entries match the stored values 0 to 9 used in the cases above.
TEST(EncoderOptions, TableForTheConfigurationProgram) {
  const auto& table = tvf::flacOptionTable();
  ASSERT_EQ(table.size(), 2u);
  EXPECT_STREQ(table[0].link, "Codecs\\FLAC\\Level");
  EXPECT_EQ(table[0].entries.size(), 10u);
  EXPECT_STREQ(table[1].link, "Codecs\\FLAC\\Verify");
}

// The PCM size is 44100 samples × 2 channels × 2 bytes = 176400 bytes. The file is 88200 + 88 =
// 88288 bytes, a ratio of about 50.05%, which is shown as "50.0%". The expected elements come in a
// fixed order.
TEST(Properties, LosslessVendorRatioAndMd5) {
  tvf::StreamSummary s;
  s.bitsPerSample = 16;
  s.channels = 2;
  s.sampleRate = 44100;
  s.totalSamples = 44100;
  s.fileSize = 176400 / 2 + 88;  // half the PCM size, to the tenth
  s.vendor = "reference libFLAC 1.4.2 20221022";
  s.md5 = true;
  TagList want = {{u"Audio Quality", u"Lossless", {}},
                  {u"Encoder", u"reference libFLAC 1.4.2 20221022", {}},
                  {u"Audio Format", u"FLAC 16-bit", {}},
                  {u"Compression Ratio", u"50.0%", {}},
                  {u"MD5 Signature", u"Present", {}}};
  EXPECT_EQ(tvf::flacProperties(s), want);
  // With zero total samples there is no Compression Ratio. An empty vendor drops Encoder, and a
  // missing MD5 shows "None" rather than omitting the element.
  s.totalSamples = 0;  // unknown length: no ratio
  s.vendor.clear();
  s.md5 = false;
  TagList unknown = {{u"Audio Quality", u"Lossless", {}}, {u"Audio Format", u"FLAC 16-bit", {}},
                     {u"MD5 Signature", u"None", {}}};
  EXPECT_EQ(tvf::flacProperties(s), unknown);
}

}  // namespace
