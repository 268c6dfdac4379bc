#pragma once

#include "support/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The screen-name question: the name proposed, the names to choose from, the name the setup
// is set to now (may be empty) and the explanation shown with it.
struct PendingHeroSwitchConfirmation {
    std::string detectedHero;
    std::vector<std::string> availableHeroes;
    std::string committedHero;
    std::string message;

    // The names offered default to the proposed one, the message to the detected-name
    // sentence.
    static PendingHeroSwitchConfirmation make(std::string detectedHero, std::string committedHero,
                                              std::optional<std::vector<std::string>> availableHeroes = std::nullopt,
                                              std::optional<std::string> message = std::nullopt);

    friend bool operator==(const PendingHeroSwitchConfirmation&, const PendingHeroSwitchConfirmation&) = default;
};

// {"detectedHero", "availableHeroes", "committedHero", "message"}
void to_json(Json& json, const PendingHeroSwitchConfirmation& confirmation);

} // namespace oxa
