/*
 * Converts UTF-8 to ICU's UTF-16 strings, does the case, normalization, segmentation or comparison
 * work there, and converts back where text is returned. Several character-based functions share
 * graphemes, which splits the NFC form into user-perceived characters. Trimming needs no ICU
 * strings and goes through the TrimmedView functions, and plain ASCII text takes a shortcut when
 * characters are counted or split.
 */
#include "support/Text.h"
#include "support/GraphemeClusters.h"

#include "support/TrimmedView.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/locid.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace oxa::text {
namespace {

// ICU owns this shared instance, so it is handed out by reference and must not be deleted.
const icu::Normalizer2& nfd() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* n = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) std::abort();
    return *n;
}

const icu::Normalizer2& nfc() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* n = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) std::abort();
    return *n;
}

const icu::Normalizer2& nfc();

// Canonically equivalent characters ("é" and "e" + combining accent) compare equal.
std::vector<icu::UnicodeString> graphemes(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString u = nfc().normalize(toUnicode(text), status);
    std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    std::vector<icu::UnicodeString> out;
    if (U_FAILURE(status)) return out;
    it->setText(u);
    int32_t start = it->first();
    for (int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next())
        out.emplace_back(u, start, end - start);
    return out;
}

} // namespace

icu::UnicodeString toUnicode(std::string_view utf8) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

std::string toUTF8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string trimSpacesTabs(std::string_view text) { return std::string(trimmedSpacesTabsView(text)); }

std::string trimWhitespaceNewlines(std::string_view text) {
    return std::string(trimmedWhitespaceNewlinesView(text));
}

std::optional<std::string> trimmedNonEmpty(std::string_view text) {
    std::string trimmed = trimWhitespaceNewlines(text);
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

// Without a copy of what the trim keeps: a hand-history file is tested whole.
bool isBlank(std::string_view text) { return trimmedWhitespaceNewlinesView(text).empty(); }

std::string uppercased(std::string_view text) {
    icu::UnicodeString u = toUnicode(text);
    u.toUpper(icu::Locale::getRoot());
    return toUTF8(u);
}

std::string lowercased(std::string_view text) {
    icu::UnicodeString u = toUnicode(text);
    u.toLower(icu::Locale::getRoot());
    return toUTF8(u);
}

std::string capitalizedFirst(std::string_view text) {
    auto parts = graphemes(text);
    if (parts.empty()) return std::string(text);
    // Full mapping can lengthen the character: "ßa" becomes "SSa". The rest keeps its case but
    // comes back in NFC, since graphemes normalizes.
    parts.front().toUpper(icu::Locale::getRoot());
    icu::UnicodeString out;
    for (const auto& part : parts) out += part;
    return toUTF8(out);
}

// Decomposing first turns accents into marks of their own that can be dropped: "É" becomes "E"
// plus U+0301, then "E", then "e". The final NFC rejoins what NFD split and the filter kept, such
// as Hangul syllables.
std::string foldedCaseDiacritics(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString decomposed = nfd().normalize(toUnicode(text), status);
    icu::UnicodeString stripped;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        if (u_charType(c) != U_NON_SPACING_MARK) stripped.append(c);
        // Advances by one or two UTF-16 units, so a surrogate pair is read as one code point.
        i += U16_LENGTH(c);
    }
    stripped.foldCase();
    icu::UnicodeString composed = nfc().normalize(stripped, status);
    return toUTF8(composed);
}

bool equalsIgnoringCaseDiacritics(std::string_view a, std::string_view b) {
    return foldedCaseDiacritics(a) == foldedCaseDiacritics(b);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString ua = nfc().normalize(toUnicode(a), status);
    icu::UnicodeString ub = nfc().normalize(toUnicode(b), status);
    // Full folding can change lengths, so "Straße" equals "STRASSE".
    return ua.foldCase() == ub.foldCase();
}

bool containsIgnoringCase(std::string_view haystack, std::string_view needle) {
    icu::UnicodeString h = toUnicode(haystack);
    icu::UnicodeString n = toUnicode(needle);
    h.foldCase();
    n.foldCase();
    return h.indexOf(n) >= 0;
}

size_t graphemeCount(std::string_view text) {
    // Without CR and bytes from 0x80 up, each byte is one character. CR is excluded because CR LF
    // counts as one: "a", CR, LF, "b" are four bytes but three characters.
    bool ascii = true;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\r') ascii = false;
    if (ascii) return text.size();
    return graphemes(text).size();
}

std::vector<std::string> graphemeClusters(std::string_view text) {
    std::vector<std::string> out;
    bool ascii = true;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\r') ascii = false;
    if (ascii) {
        // Below U+0080 only CR LF joins; without CR every byte is a character.
        out.reserve(text.size());
        for (char c : text) out.emplace_back(1, c);
        return out;
    }
    UErrorCode status = U_ZERO_ERROR;
    // Not normalized, unlike in graphemes, so each cluster keeps the code points of the input.
    const icu::UnicodeString u = toUnicode(text);
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) return out;
    it->setText(u);
    int32_t start = it->first();
    for (int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next())
        out.push_back(toUTF8(icu::UnicodeString(u, start, end - start)));
    return out;
}

std::string graphemePrefix(std::string_view text, size_t count) {
    // Every character takes at least one byte, so a text no longer in bytes is never cut.
    if (text.size() <= count || graphemeCount(text) <= count) return std::string(text);
    // A cut text comes back in NFC; one that needs no cut was returned byte for byte above.
    const auto parts = graphemes(text);
    icu::UnicodeString out;
    for (size_t i = 0; i < count; ++i) out.append(parts[i]);
    return toUTF8(out);
}

size_t levenshteinGraphemes(std::string_view a, std::string_view b) {
    const auto x = graphemes(a);
    const auto y = graphemes(b);
    // Only one row of the edit table is kept: row[j] is the distance from the part of a read so
    // far to the first j characters of b. For "ab" and "b" it goes from 0 1 to 1 1 to 2 1, so the
    // distance is 1.
    std::vector<size_t> row(y.size() + 1);
    for (size_t j = 0; j <= y.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= x.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= y.size(); ++j) {
            // The old row[j] is saved before it is overwritten, because the next column needs it
            // as its diagonal.
            const size_t above = row[j];
            const size_t cost = x[i - 1] == y[j - 1] ? 0 : 1;
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + cost});
            diagonal = above;
        }
    }
    return row[y.size()];
}

bool unicodeLess(std::string_view a, std::string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString ua = nfc().normalize(toUnicode(a), status);
    const icu::UnicodeString ub = nfc().normalize(toUnicode(b), status);
    // In plain UTF-16 unit order, surrogates would put U+10000 and above before U+E000 to U+FFFF.
    // Canonically equivalent texts are not less either way round.
    return ua.compareCodePointOrder(ub) < 0;
}

bool isValidUTF8(std::string_view bytes) {
    const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
    const int32_t length = static_cast<int32_t>(bytes.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        // U8_NEXT moves i past the sequence and sets c negative when it is ill-formed, such as
        // overlong, truncated or an encoded surrogate. Empty input is valid.
        U8_NEXT(s, i, length, c);
        if (c < 0) return false;
    }
    return true;
}

} // namespace oxa::text
