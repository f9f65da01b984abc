#pragma once
// Comparing record names the way the databases' look-ups do: both texts lower-cased over their
// whole length, then compared character by character. Nothing is trimmed.

#include <string_view>

namespace zorv {

// True when the two UTF-8 texts are equal after Unicode lower-casing of each whole text
// (QString::toLower: locale-independent, with the full mappings, so "Ä" matches "ä" and "İ"
// matches "i̇"). Texts that are not valid UTF-8 are compared byte by byte with only ASCII letters
// folded, so two different invalid byte strings never compare equal through a replacement
// character.
bool NamesEqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace zorv
