/*
 * Builds the rows of the cash and tournament control and the texts a screen reader gets for them.
 * The texts are computed from a row's fields on demand, and the encoder writes them beside those
 * fields so that a view need not assemble them.
 */
#include "application/dashboard/GameFormatScopeOption.h"

#include "support/JsonFields.h"

#include <algorithm>

namespace oxa {

namespace {

PresentationIcon iconFor(GameFormat format) {
    return format == GameFormat::cash ? PresentationIcon::circleDollarSign : PresentationIcon::trophy;
}

// The singular, lower-case name the hint uses ("tournament", while the title says "Tournaments").
std::string_view singularName(GameFormat format) { return format == GameFormat::cash ? "cash" : "tournament"; }

} // namespace

std::vector<GameFormatScopeOption> GameFormatScopeOption::options(const std::vector<GameFormat>& availableGameFormats,
                                                                  GameFormat selectedGameFormat) {
    std::vector<GameFormatScopeOption> out;
    // Walking the fixed list of formats keeps the order and number of rows independent of the
    // available ones, even if those hold duplicates. With only tournament available and cash
    // selected, the cash row is selected without hands and the tournament row has hands but is not
    // selected.
    for (const GameFormat format : allGameFormats) {
        const bool hasHands =
            std::find(availableGameFormats.begin(), availableGameFormats.end(), format) != availableGameFormats.end();
        out.push_back({format, std::string(pluralDisplayName(format)), iconFor(format), hasHands,
                       format == selectedGameFormat});
    }
    return out;
}

// Uses the stored title, so the label follows the plural display name while the hint takes the
// singular one from the format.
std::string GameFormatScopeOption::accessibilityLabel() const { return title + " analysis"; }

std::string GameFormatScopeOption::accessibilityHint() const {
    return "Selects the " + std::string(singularName(format)) + " analysis track.";
}

std::string GameFormatScopeOption::accessibilityValue() const {
    return hasImportedHands ? "Imported hands available" : "No imported hands";
}

std::string GameFormatScopeOption::accessibilityDescription() const {
    return accessibilityValue() + ". " + accessibilityHint();
}

// The views also get the option's id and accessibility texts.
OXA_JSON_ENCODER(GameFormatScopeOption, format, title, icon, hasImportedHands, isSelected, id, accessibilityLabel,
                 accessibilityHint, accessibilityValue, accessibilityDescription)

} // namespace oxa
