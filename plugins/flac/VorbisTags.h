// Vorbis comments ("NAME=value", UTF-8) and the tag elements the host
// exchanges: names folded to the ones tag readers expect (TITLE is "Title",
// DATE is "Year", TRACKNUMBER is "Track", ...), several comments of one name
// as one element whose values are separated by CR, unknown names kept as
// they are, ReplayGain names in the engine's lower-case form.
#pragma once
#include <string>
#include <vector>

#include "TagList.h"

namespace tvf {

// The element name for a comment field name.
std::u16string elementNameForField(const std::string& field);
// The comment field name for an element name; empty for names a comment
// cannot carry (pictures, binary elements).
std::string fieldNameForElement(const std::u16string& name);

// Comments in file order to elements (first appearance decides the order).
tvw::TagList tagsFromComments(const std::vector<std::string>& comments);
// Elements to comments: pictures and binary elements are left out, a value
// holding CR-separated parts becomes one comment per part.
std::vector<std::string> commentsFromTags(const tvw::TagList& tags);

}  // namespace tvf
