/*
 * Builds the texts of the add-account sheet and checks the typed name in the same pass, so a
 * refusal and a name to store are never handed out together. The site alone picks the wording,
 * while the name and the existing labels decide the outcome.
 */
#include "application/importsetup/AddPokerAccountPresentation.h"

#include "application/importsetup/PokerAccountLabel.h"
#include "domain/identity/PokerIdentity.h"
#include "support/JsonFields.h"

namespace oxa {

AddPokerAccountPresentation AddPokerAccountPresentation::make(PokerSiteID site, const std::string& name,
                                                              const std::vector<std::string>& existingLabels) {
    const std::string siteName(displayName(site));
    AddPokerAccountPresentation presentation;
    presentation.title = "Add " + siteName + " account";
    // Any site other than PokerStars takes the else branch, whose sentences are put together from
    // siteName.
    if (site == PokerSiteID::pokerStars) {
        presentation.placeholder = "Your PokerStars screen name";
        presentation.explanation = "Enter the screen name exactly as it appears in your hand histories.";
    } else {
        presentation.placeholder = "Your " + siteName + " nickname";
        presentation.explanation = siteName + " exports call you " + std::string(defaultHeroUsername) +
                                   ", so OXAPoker cannot read your nickname from the files. This name only tells "
                                   "your accounts apart in OXAPoker.";
    }
    presentation.validationMessage = PokerAccountLabel::duplicateMessage(name, site, existingLabels);
    // Runs after the duplicate check because it depends on its result: a refused name is left
    // without a normalized form.
    if (!presentation.validationMessage) presentation.normalizedName = PokerAccountLabel::normalized(name);
    return presentation;
}

OXA_JSON_ENCODER(AddPokerAccountPresentation, title, placeholder, explanation, validationMessage, normalizedName)

} // namespace oxa
