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

} // namespace

HandHistoryFileKind DefaultHandHistoryFileClassifier::classify(std::string_view input) const {
    const std::string text = withoutCarriageReturnLineFeeds(input);
    if (text::isBlank(text)) return HandHistoryFileKind::empty();

    const char* found = nullptr;
    int sites = 0;
    for (const SitePattern& site : siteTable()) {
        if (!site.pattern.contains(text)) continue;
        ++sites;
        found = site.siteHint;
    }
    if (sites > 1) {
        return HandHistoryFileKind::unsupported(
            "This file contains hands from more than one poker site. Import each site's exports separately.");
    }
    if (sites == 1) return HandHistoryFileKind::supported(std::string(found));

    static const Regex tournamentSummary(R"((?mi)^\s*PokerStars\s+Tournament\s+#\d+)");
    static const Regex pokerStarsWord(R"((?mi)^\s*PokerStars\b)");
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
