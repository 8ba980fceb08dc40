// The names the tag page offers: the genre list with its file form, and the
// element names suggested for a new row.
#pragma once
#include <string>
#include <vector>

namespace tv {

// The ID3v1 genre table with its common extensions, codes 0 to 125, spelt as
// in that table ("Psychadelic").
constexpr int kGenreNameCount = 126;
extern const wchar_t* const kGenreNames[kGenreNameCount];

// The names offered in the name cell of a row added by the user, in order.
constexpr int kNewRowNameCount = 19;
extern const wchar_t* const kNewRowNames[kNewRowNameCount];

// "genres.txt": UTF-16LE lines each ending in CR LF, no byte-order mark.
// The text of a new file (every genre name in code order).
std::wstring DefaultGenreFileText();
// The lines of the file's text (CR, LF or CR LF end a line; empty lines dropped).
std::vector<std::wstring> GenreLines(const std::wstring& text);
// What to append for `genre`: "" when it is blank, a placeholder of the page
// in angle brackets ("<different>") or listed already (A-Z folded), else the
// genre followed by CR LF.
std::wstring GenreAppendText(const std::vector<std::wstring>& lines, const std::wstring& genre);
// The drop-down entries: the lines sorted ascending with A-Z folded.
std::vector<std::wstring> SortedGenres(std::vector<std::wstring> lines);

}  // namespace tv
