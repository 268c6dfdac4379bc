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

// Which site header patterns match anywhere in the text. Searching the whole text with each
// pattern tries a match at every line, which dominated the import of large files; a header can
// only start a line whose first non-blank character is a "P" or "C" (or something beyond ASCII,
// tried to be safe), so only those lines are tried, anchored at the line start. Any match of
// "^\s*..." also matches from the start of the line where its first non-blank character sits, so
// the answer is the same as the whole-text search.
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
        if (c == 'P' || c == 'p' || c == 'C' || c == 'c' || c >= 0x80) {
            const std::string_view line = text.substr(lineStart);
            for (size_t i = 0; i < table.size(); ++i) {
                if (!present[i] && table[i].pattern.matchesAtStart(line)) present[i] = true;
            }
            if (present[0] && present[1] && present[2]) break;
        }
        const size_t end = text.find_first_of("\n\r", first);
        if (end == std::string_view::npos) break;
        lineStart = end + 1;
    }
    return present;
}

} // namespace

HandHistoryFileKind DefaultHandHistoryFileClassifier::classify(std::string_view input) const {
    const std::string text = withoutCarriageReturnLineFeeds(input);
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
