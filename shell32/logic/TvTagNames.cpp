/*
 * Holds the built-in genre and new-row name tables and converts the genre file's text.
 * DefaultGenreFileText writes the table one name per line, GenreLines reads a text back into
 * names, GenreAppendText decides what a new genre adds, and SortedGenres orders the lines for the
 * drop-down. The duplicate check and the sort ignore case only for A-Z.
 */
#include "TvTagNames.h"

#include <algorithm>

#include "TvString.h"

namespace tv {

// The index is the genre code, so entry 17 is "Rock"; the size is fixed by kGenreNameCount, and a
// surplus initializer fails to compile.
const wchar_t* const kGenreNames[kGenreNameCount] = {
    L"Blues", L"Classic Rock", L"Country", L"Dance", L"Disco", L"Funk", L"Grunge", L"Hip-Hop", L"Jazz", L"Metal",
    L"New Age", L"Oldies", L"Other", L"Pop", L"R&B", L"Rap", L"Reggae", L"Rock", L"Techno", L"Industrial",
    L"Alternative", L"Ska", L"Death Metal", L"Pranks", L"Soundtrack", L"Euro-Techno", L"Ambient", L"Trip-Hop",
    L"Vocal", L"Jazz+Funk", L"Fusion", L"Trance", L"Classical", L"Instrumental", L"Acid", L"House", L"Game",
    L"Sound Clip", L"Gospel", L"Noise", L"AlternRock", L"Bass", L"Soul", L"Punk", L"Space", L"Meditative",
    L"Instrumental Pop", L"Instrumental Rock", L"Ethnic", L"Gothic", L"Darkwave", L"Techno-Industrial",
    L"Electronic", L"Pop-Folk", L"Eurodance", L"Dream", L"Southern Rock", L"Comedy", L"Cult", L"Gangsta",
    L"Top 40", L"Christian Rap", L"Pop/Funk", L"Jungle", L"Native American", L"Cabaret", L"New Wave",
    L"Psychadelic", L"Rave", L"Showtunes", L"Trailer", L"Lo-Fi", L"Tribal", L"Acid Punk", L"Acid Jazz", L"Polka",
    L"Retro", L"Musical", L"Rock & Roll", L"Hard Rock", L"Folk", L"Folk-Rock", L"National Folk", L"Swing",
    L"Fast Fusion", L"Bebob", L"Latin", L"Revival", L"Celtic", L"Bluegrass", L"Avantgarde", L"Gothic Rock",
    L"Progressive Rock", L"Psychedelic Rock", L"Symphonic Rock", L"Slow Rock", L"Big Band", L"Chorus",
    L"Easy Listening", L"Acoustic", L"Humour", L"Speech", L"Chanson", L"Opera", L"Chamber Music", L"Sonata",
    L"Symphony", L"Booty Bass", L"Primus", L"Porn Groove", L"Satire", L"Slow Jam", L"Club", L"Tango", L"Samba",
    L"Folklore", L"Ballad", L"Power Ballad", L"Rhythmic Soul", L"Freestyle", L"Duet", L"Punk Rock",
    L"Drum Solo", L"A capella", L"Euro-House", L"Dance Hall"};

const wchar_t* const kNewRowNames[kNewRowNameCount] = {
    L"Artist", L"Album", L"Title", L"Track", L"Genre", L"Year", L"Comment", L"Album Artist", L"Band", L"Disc",
    L"Tempo", L"Composer", L"Conductor", L"Label", L"ISRC", L"UPC", L"Mood", L"Style", L"Copyright"};

std::wstring DefaultGenreFileText() {
  std::wstring text;
  // Every name, the last one included, ends in CR LF, which gives 126 lines.
  for (const wchar_t* name : kGenreNames) {
    text += name;
    text += L"\r\n";
  }
  return text;
}

// Trace "Rock\r\n\r\nPop": each CR or LF ends a line and empty lines are dropped, giving "Rock"
// and "Pop"; spaces inside a line are kept.
std::vector<std::wstring> GenreLines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  std::wstring line;
  for (wchar_t c : text) {
    if (c == L'\r' || c == L'\n') {
      if (!line.empty()) lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  // A final line without a line break still counts.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

namespace {

// The page's placeholders ("<different>", "<edit>", ...) are all in angle
// brackets; blank text names nothing.
bool NamesAGenre(const std::wstring& genre) {
  const size_t first = genre.find_first_not_of(L" \t\r\n");
  if (first == std::wstring::npos) return false;
  const size_t last = genre.find_last_not_of(L" \t\r\n");
  return !(genre[first] == L'<' && genre[last] == L'>');
}

}  // namespace

std::wstring GenreAppendText(const std::vector<std::wstring>& lines, const std::wstring& genre) {
  if (!NamesAGenre(genre)) return L"";
  // The genre is compared against whole lines, so "rock" matches "Rock" but not " Rock". It is
  // appended untrimmed, so "Polka" gives "Polka\r\n".
  for (const std::wstring& line : lines)
    if (EqualsNoCase(line, genre)) return L"";
  return genre + L"\r\n";
}

std::vector<std::wstring> SortedGenres(std::vector<std::wstring> lines) {
  // The sort is stable, so lines equal after lowering keep their file order.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const std::wstring& a, const std::wstring& b) { return AsciiLower(a) < AsciiLower(b); });
  return lines;
}

}  // namespace tv
