#pragma once

#include "application/import/CanonicalHandSourceAdapter.h"
#include "application/import/HandHistoryFileClassifying.h"
#include "infrastructure/handhistory/HandHistoryParser.h"
#include "support/Clock.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// Chooses the site parser for a hand-history text (PokerStars, GGPoker, CoinPoker, in that
// order) and turns the text into the bundle the import stores.
class HandHistorySourceAdapter final : public CanonicalHandSourceAdapter {
public:
    // The application passes a DefaultHandHistoryFileClassifier; `clock` dates the bundles.
    explicit HandHistorySourceAdapter(std::shared_ptr<const HandHistoryFileClassifying> classifier,
                                      std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>());

    CanonicalHandBundle makeBundle(std::string_view text, const std::optional<std::string>& siteHint) const override;
    std::string completeHandText(std::string_view text, const std::optional<std::string>& siteHint) const override;
    CompleteHandText completeHands(std::string_view text, const std::optional<std::string>& siteHint) const override;

    // The parser whose site name equals the given name in any letter case, else the first
    // that claims the text's first non-empty line. Throws HandHistoryImportValidationError
    // unsupportedSite or unsupportedContent.
    static std::unique_ptr<HandHistoryParser> selectParser(std::string_view text,
                                                           const std::optional<std::string>& siteName);

    const HandHistoryFileClassifying& classifier() const { return *classifier_; }

private:
    std::shared_ptr<const HandHistoryFileClassifying> classifier_;
    std::shared_ptr<const Clock> clock_;
};

} // namespace oxa
