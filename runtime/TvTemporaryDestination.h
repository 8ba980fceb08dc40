// The name of the temporary file the engine writes while an existing
// destination waits for a successful end. The engine picks it; the front end
// finds the same name to clean up after an engine it had to end.
#pragma once
#include <functional>
#include <string>

namespace tv {

// The extension of a destination's file name: from its last "." to the end,
// dot included; empty when the file name has no dot (a dot in a folder name
// does not count).
std::wstring DestinationExtension(const std::wstring& destination);

// The file the encoder writes while an existing destination waits for a
// successful end: the destination, cut to 256 - L characters when longer
// (L = length of its extension with the dot, plus one), then ".tmp" and the
// extension again ("song.mp3" -> "song.mp3.tmp.mp3"). A later `attempt` puts
// its number after ".tmp" ("song.mp3.tmp2.mp3") and cuts that many characters
// more, so every attempt keeps within the same length.
std::wstring TemporaryDestinationPath(const std::wstring& destination, unsigned attempt = 0);

// The first TemporaryDestinationPath for which `taken` is false, so that no
// file of the user's is ever taken for the engine's own; empty when every
// attempt up to kTemporaryAttempts is taken.
constexpr unsigned kTemporaryAttempts = 1000;
std::wstring UnusedTemporaryDestinationPath(const std::wstring& destination,
                                            const std::function<bool(const std::wstring&)>& taken);

}  // namespace tv
