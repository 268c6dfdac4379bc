#pragma once

#include "application/import/HandHistoryFileClassifying.h"

namespace oxa {

// Recognises a text by the hand starts of the three supported sites, found at any line start
// in any letter case. A text with hand starts of two sites is refused as a whole.
struct DefaultHandHistoryFileClassifier final : HandHistoryFileClassifying {
    HandHistoryFileKind classify(std::string_view text) const override;
};

} // namespace oxa
