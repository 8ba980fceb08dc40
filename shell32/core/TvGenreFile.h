// "genres.txt" in the folder "Tonvera" under the user's application data:
// created with the genre table when missing, new genres appended.
#pragma once
#include <string>
#include <vector>

namespace tv {

std::wstring GenreFilePath();
// The file's lines; the file (and its folder) is created first when missing.
std::vector<std::wstring> LoadGenreFile();
// Appends `genre` with CR LF unless it is listed already (A-Z folded).
bool AppendGenre(const std::wstring& genre);

}  // namespace tv
