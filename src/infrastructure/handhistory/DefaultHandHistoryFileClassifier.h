#pragma once

#include "application/import/HandHistoryFileClassifying.h"

namespace oxa {

// Recognises a text by the hand starts of the three supported sites, found at any line start
// in any letter case. A text with hand starts of two sites is refused as a whole; PokerStars
// hands of the older "PokerStars Game #" form are refused as a PokerStars hand history that
// OXAPoker does not read.
struct DefaultHandHistoryFileClassifier final : HandHistoryFileClassifying {
    static constexpr std::string_view olderPokerStarsFormatMessage =
        "This PokerStars hand-history format (\"PokerStars Game #\u2026\") is older than OXAPoker reads.";

    HandHistoryFileKind classify(std::string_view text) const override;
};

} // namespace oxa
