#include "application/importsetup/PendingHeroSwitchConfirmation.h"

#include "application/importsetup/ImportWorkflowPresenter.h"

namespace oxa {

PendingHeroSwitchConfirmation PendingHeroSwitchConfirmation::make(std::string detectedHero, std::string committedHero,
                                                                  std::optional<std::vector<std::string>> availableHeroes,
                                                                  std::optional<std::string> message) {
    PendingHeroSwitchConfirmation confirmation;
    confirmation.availableHeroes = availableHeroes ? std::move(*availableHeroes) : std::vector<std::string>{detectedHero};
    confirmation.message = message ? std::move(*message)
                                   : ImportWorkflowPresenter::detectedHeroMessage(detectedHero, committedHero);
    confirmation.detectedHero = std::move(detectedHero);
    confirmation.committedHero = std::move(committedHero);
    return confirmation;
}

void to_json(Json& json, const PendingHeroSwitchConfirmation& confirmation) {
    json = Json::object();
    json["detectedHero"] = confirmation.detectedHero;
    json["availableHeroes"] = confirmation.availableHeroes;
    json["committedHero"] = confirmation.committedHero;
    json["message"] = confirmation.message;
}

} // namespace oxa
