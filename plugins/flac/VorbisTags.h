// Vorbis comments ("NAME=value", UTF-8) and the tag elements the host
// exchanges: names folded to the ones tag readers expect (TITLE is "Title",
// DATE is "Year", TRACKNUMBER is "Track", ...), several comments of one name
// as one element whose values are separated by CR, unknown names kept as
// they are, ReplayGain names in the engine's lower-case form.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "TagList.h"

namespace tvf {

// The element name for a comment field name.
std::u16string elementNameForField(const std::string& field);
// The comment field name for an element name (the usual upper-case name of
// a known element, else the name itself with characters a field name
// cannot hold as '_'); empty for an empty name.
std::string fieldNameForElement(const std::u16string& name);

// Comments that describe the stream rather than tag it (the channel mask a
// WAVE source had): never elements, kept when the tags are rewritten.
bool isStreamField(const std::string& field);
extern const char kChannelMaskField[];  // "WAVEFORMATEXTENSIBLE_CHANNEL_MASK"
// The mask of "0x0033"-style values; 0 when the text is not one.
std::uint32_t parseChannelMask(const std::string& value);
std::string channelMaskComment(std::uint32_t mask);
// The speaker layout FLAC defines for 1 to 8 channels, as a WAVE channel mask.
std::uint32_t flacChannelMask(unsigned channels);

// Comments in file order to elements (first appearance decides the order).
tvw::TagList tagsFromComments(const std::vector<std::string>& comments);
// Elements to comments: pictures and binary elements are left out, a value
// holding CR-separated parts becomes one comment per part (CR LF is a line
// break inside a part), empty parts are left out, U+FFFE and U+FFFF (which
// libFLAC refuses) are written as U+FFFD.
std::vector<std::string> commentsFromTags(const tvw::TagList& tags);

}  // namespace tvf
