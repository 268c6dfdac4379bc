#include "application/importsetup/AddPokerAccountPresentation.h"

#include "application/importsetup/PokerAccountLabel.h"
#include "domain/identity/PokerIdentity.h"

namespace oxa {

AddPokerAccountPresentation AddPokerAccountPresentation::make(PokerSiteID site, const std::string& name,
                                                              const std::vector<std::string>& existingLabels) {
    const std::string siteName(displayName(site));
    AddPokerAccountPresentation presentation;
    presentation.title = "Add " + siteName + " account";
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
    if (!presentation.validationMessage) presentation.normalizedName = PokerAccountLabel::normalized(name);
    return presentation;
}

void to_json(Json& json, const AddPokerAccountPresentation& presentation) {
    json = Json::object();
    json["title"] = presentation.title;
    json["placeholder"] = presentation.placeholder;
    json["explanation"] = presentation.explanation;
    json::putOptional(json, "validationMessage", presentation.validationMessage);
    json::putOptional(json, "normalizedName", presentation.normalizedName);
}

} // namespace oxa
