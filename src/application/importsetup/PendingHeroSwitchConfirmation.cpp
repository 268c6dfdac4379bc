/*
 * Builds the screen-name question and writes it as JSON. The caller gives the proposed and current
 * names; the list of choices and the message are filled in from those two when absent, so both
 * names must stay intact until the defaults are made.
 */
#include "application/importsetup/PendingHeroSwitchConfirmation.h"

#include "application/importsetup/ImportWorkflowPresenter.h"
#include "support/JsonFields.h"

namespace oxa {

PendingHeroSwitchConfirmation PendingHeroSwitchConfirmation::make(std::string detectedHero, std::string committedHero,
                                                                  std::optional<std::vector<std::string>> availableHeroes,
                                                                  std::optional<std::string> message) {
    PendingHeroSwitchConfirmation confirmation;
    // An empty list given by the caller is kept as it is; only an absent one becomes the single
    // proposed name.
    confirmation.availableHeroes = availableHeroes ? std::move(*availableHeroes) : std::vector<std::string>{detectedHero};
    confirmation.message = message ? std::move(*message)
                                   : ImportWorkflowPresenter::detectedHeroMessage(detectedHero, committedHero);
    // Moved last, because both defaults above still read these names.
    confirmation.detectedHero = std::move(detectedHero);
    confirmation.committedHero = std::move(committedHero);
    return confirmation;
}

OXA_JSON_ENCODER(PendingHeroSwitchConfirmation, detectedHero, availableHeroes, committedHero, message)

} // namespace oxa
