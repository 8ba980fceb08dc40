// The genre list, its file form and the append rule; the names for a new row.
#include <gtest/gtest.h>

#include "TextBytes.h"
#include "TvTagNames.h"

namespace {

TEST(TagNames, GenreTableInCodeOrder) {
  EXPECT_STREQ(tv::kGenreNames[0], L"Blues");
  EXPECT_STREQ(tv::kGenreNames[67], L"Psychadelic");
  EXPECT_STREQ(tv::kGenreNames[125], L"Dance Hall");
  const std::wstring text = tv::DefaultGenreFileText();
  EXPECT_EQ(text.substr(0, 14), L"Blues\r\nClassic");
  EXPECT_EQ(text.substr(text.size() - 12), L"Dance Hall\r\n");
  EXPECT_EQ(tv::GenreLines(text).size(), 126u);
}

TEST(TagNames, NewGenreAppendedOnce) {
  const auto lines = tv::GenreLines(L"Blues\r\nRock\nJazz\r");
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"Blues", L"Rock", L"Jazz"}));
  EXPECT_EQ(tv::GenreAppendText(lines, L"Shoegaze"), L"Shoegaze\r\n");
  EXPECT_EQ(tv::GenreAppendText(lines, L"ROCK"), L"");
  EXPECT_EQ(tv::GenreAppendText(lines, L""), L"");
  // Placeholders of the page and blank text are no genre.
  for (const wchar_t* none : {L"<different>", L"<edit>", L"<combined>", L"  ", L"\t", L"\r\n"})
    EXPECT_EQ(tv::GenreAppendText(lines, none), L"") << tvtest::Narrow(none);
  EXPECT_EQ(tv::SortedGenres({L"rock", L"Blues", L"acid"}), (std::vector<std::wstring>{L"acid", L"Blues", L"rock"}));
}

TEST(TagNames, NamesForANewRow) {
  EXPECT_STREQ(tv::kNewRowNames[0], L"Artist");
  EXPECT_STREQ(tv::kNewRowNames[7], L"Album Artist");
  EXPECT_STREQ(tv::kNewRowNames[18], L"Copyright");
}

}  // namespace
