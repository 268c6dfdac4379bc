#pragma once

#include "application/import/CanonicalHandBundle.h"

#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// The complete hands of a text, joined, and whether they are every hand of it.
struct CompleteHandText {
    std::string text;
    // No hand was left out, so the joined hands read as the whole text does.
    bool holdsEveryHand = false;
    // The text's last hand is not finished yet (its summary has no total pot): the poker client
    // is still writing the file.
    bool endsInUnfinishedHand = false;
    // The player that unfinished hand's "Dealt to" line names, when it has one.
    std::optional<std::string> unfinishedHandHero = std::nullopt;
};

// Turns a hand-history text into parsed hands. Synchronous; implementations keep no state
// between calls and may be used from any thread.
class CanonicalHandSourceAdapter {
public:
    virtual ~CanonicalHandSourceAdapter() = default;

    // The text's hands with the site that wrote them. Throws HandHistoryImportValidationError
    // for empty, unsupported or mismatched text and ParseError when no hand reads.
    virtual CanonicalHandBundle makeBundle(std::string_view text, const std::optional<std::string>& siteHint) const = 0;
    // The hands of the text, joined, but for a last hand that is not complete (its summary holds
    // no total pot yet): an incomplete hand before it stays, for the reader to refuse.
    virtual std::string completeHandText(std::string_view text, const std::optional<std::string>& siteHint) const = 0;
    // The same, telling whether a hand was left out; an adapter that cannot tell says one may
    // have been.
    virtual CompleteHandText completeHands(std::string_view text, const std::optional<std::string>& siteHint) const {
        return CompleteHandText{completeHandText(text, siteHint), false};
    }
};

} // namespace oxa
