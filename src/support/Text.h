#pragma once

// Unicode text operations, all through ICU so that results do not depend on the process
// locale. Strings are UTF-8.

#include <string>
#include <string_view>
#include <unicode/unistr.h>

namespace oxa::text {

icu::UnicodeString toUnicode(std::string_view utf8);
std::string toUTF8(const icu::UnicodeString& text);

// Removes Unicode space separators and the tab at both ends; line breaks stay.
std::string trimSpacesTabs(std::string_view text);
// Removes all white space and line breaks at both ends.
std::string trimWhitespaceNewlines(std::string_view text);
bool isBlank(std::string_view text);

// Full Unicode case mapping, independent of the user's locale.
std::string uppercased(std::string_view text);
std::string lowercased(std::string_view text);
// Upper-cases the first user-perceived character and leaves the rest.
std::string capitalizedFirst(std::string_view text);

// The text with case folded and diacritics removed, for comparisons that ignore both.
std::string foldedCaseDiacritics(std::string_view text);
bool equalsIgnoringCaseDiacritics(std::string_view a, std::string_view b);
// Case-insensitive equality (full case folding), diacritics significant.
bool equalsIgnoringCase(std::string_view a, std::string_view b);
// True when `needle` occurs in `haystack`, ignoring case (full folding).
bool containsIgnoringCase(std::string_view haystack, std::string_view needle);

// Number of user-perceived characters (extended grapheme clusters).
size_t graphemeCount(std::string_view text);
// The first `count` user-perceived characters of the text (all of it when it is shorter).
std::string graphemePrefix(std::string_view text, size_t count);
// Edit distance counted in user-perceived characters.
size_t levenshteinGraphemes(std::string_view a, std::string_view b);

// Ascending order of texts as compared by their NFC code points.
bool unicodeLess(std::string_view a, std::string_view b);

// True when the text is well-formed UTF-8.
bool isValidUTF8(std::string_view bytes);

} // namespace oxa::text
