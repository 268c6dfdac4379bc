#include "infrastructure/handhistory/DefaultHandHistoryFileClassifier.h"

#include "domain/identity/PokerSiteID.h"
#include "support/Regex.h"
#include "support/Text.h"

#include <array>

namespace oxa {

namespace {

struct SitePattern {
    const char* siteHint;
    const Regex& pattern;
};

const std::array<SitePattern, 3>& siteTable() {
    static const unsigned options = Regex::caseInsensitive | Regex::multiline;
    static const Regex pokerStars(R"(^\s*PokerStars(?:\s+Zoom)?\s+Hand\s+#(\d+))", options);
    static const Regex ggPoker(R"(^\s*Poker\s+Hand\s+#([A-Za-z0-9]+):)", options);
    static const Regex coinPoker(R"(^\s*CoinPoker\s+Hand\s+#(\d+):)", options);
    static const std::array<SitePattern, 3> table{{
        {"PokerStars", pokerStars},
        {"GGPoker", ggPoker},
        {"CoinPoker", coinPoker},
    }};
    return table;
}

std::string withoutCarriageReturnLineFeeds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out.push_back(text[i]);
    }
    return out;
}

// Line terminators other than LF and CR, after which a multiline "^" also matches: VT, FF, and
// the UTF-8 forms of NEL, LINE SEPARATOR and PARAGRAPH SEPARATOR.
bool hasRareLineTerminators(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == 0x0B || byte == 0x0C) return true;
        if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) return true;
        if (byte == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            return true;
        }
    }
    return false;
}

// Whether the text at `at` may start with `word` (lower-case ASCII) in a match that ignores case:
// false only where an ASCII character differs from the word's letter in both cases. A character
// beyond ASCII may fold to an ASCII letter (the Kelvin sign to "k"), so it is left to the pattern.
bool mayStartWithWord(std::string_view text, size_t at, std::string_view word) {
    for (size_t i = 0; i < word.size(); ++i) {
        if (at + i >= text.size()) return false;
        const auto c = static_cast<unsigned char>(text[at + i]);
        if (c >= 0x80) return true;
        if ((c | 0x20) != static_cast<unsigned char>(word[i])) return false;
    }
    return true;
}

// Which site header patterns match anywhere in the text. Searching the whole text with each
// pattern tries a match at every line, which dominated the import of large files; a header can
// only start a line whose first non-blank characters are "Poker" (PokerStars and GGPoker) or
// "CoinPoker" in any letter case (or something beyond ASCII, tried to be safe), so only those
// lines are tried, anchored at the line start, each with the patterns its word can begin. Any
// match of "^\s*..." also matches from the start of the line where its first non-blank character
// sits, so the answer is the same as the whole-text search.
std::array<bool, 3> sitesPresent(std::string_view text) {
    const auto& table = siteTable();
    std::array<bool, 3> present{};
    if (hasRareLineTerminators(text)) {
        for (size_t i = 0; i < table.size(); ++i) present[i] = table[i].pattern.contains(text);
        return present;
    }
    size_t lineStart = 0;
    while (lineStart < text.size()) {
        size_t first = lineStart;
        while (first < text.size() && (text[first] == ' ' || text[first] == '\t')) ++first;
        const unsigned char c = first < text.size() ? static_cast<unsigned char>(text[first]) : 0;
        const bool beyondAscii = c >= 0x80;
        const bool poker = beyondAscii || ((c | 0x20) == 'p' && mayStartWithWord(text, first, "poker"));
        const bool coinPoker = beyondAscii || ((c | 0x20) == 'c' && mayStartWithWord(text, first, "coinpoker"));
        if (poker || coinPoker) {
            const std::string_view line = text.substr(lineStart);
            const std::array<bool, 3> candidate{poker, poker, coinPoker};
            for (size_t i = 0; i < table.size(); ++i) {
                if (candidate[i] && !present[i] && table[i].pattern.matchesAtStart(line)) present[i] = true;
            }
            if (present[0] && present[1] && present[2]) break;
        }
        size_t end = first;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        if (end == text.size()) break;
        lineStart = end + 1;
    }
    return present;
}

} // namespace

HandHistoryFileKind DefaultHandHistoryFileClassifier::classify(std::string_view input) const {
    // Copied only when it holds a carriage return: a file of a megabyte is classified twice.
    std::string withoutCarriageReturns;
    std::string_view text = input;
    if (input.find('\r') != std::string_view::npos) {
        withoutCarriageReturns = withoutCarriageReturnLineFeeds(input);
        text = withoutCarriageReturns;
    }
    if (text::isBlank(text)) return HandHistoryFileKind::empty();

    const char* found = nullptr;
    int sites = 0;
    const std::array<bool, 3> present = sitesPresent(text);
    for (size_t i = 0; i < present.size(); ++i) {
        if (!present[i]) continue;
        ++sites;
        found = siteTable()[i].siteHint;
    }
    if (sites > 1) {
        return HandHistoryFileKind::unsupported(
            "This file contains hands from more than one poker site. Import each site's exports separately.");
    }
    if (sites == 1) return HandHistoryFileKind::supported(std::string(found));

    static const Regex tournamentSummary(R"((?mi)^\s*PokerStars\s+Tournament\s+#\d+)");
    static const Regex pokerStarsWord(R"((?mi)^\s*PokerStars\b)");
    // Hands of the years before PokerStars wrote "Hand #" began "PokerStars Game #".
    static const Regex olderPokerStarsHand(R"((?mi)^\s*PokerStars\s+Game\s+#\d+)");
    if (olderPokerStarsHand.contains(text))
        return HandHistoryFileKind::unreadableHandHistory(std::string(olderPokerStarsFormatMessage), "PokerStars");
    if (tournamentSummary.contains(text)) {
        return HandHistoryFileKind::unsupported(
            "Tournament summaries can't be imported. Choose the hand-history text files instead.");
    }
    if (pokerStarsWord.contains(text)) {
        return HandHistoryFileKind::unsupported("This text isn't a supported hand-history file.");
    }
    return HandHistoryFileKind::unsupported("This file doesn't look like a supported " +
                                            pokerSite::joinedDisplayNames("or") + " hand history.");
}

} // namespace oxa
