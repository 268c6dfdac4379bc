/*
 * Judges one screen report against one pending overlay request, dismissals first, and answers
 * completed, failed or still waiting without changing either.
 */
#include "application/navigation/AppOverlayNavigation.h"

#include "application/command/AppCommandMessages.h"

namespace oxa {

AppOverlayNavigation::Outcome AppOverlayNavigation::outcome(const Report& report) const {
    // Any close completes a dismissal, whoever opened the overlay.
    if (std::holds_alternative<Change::Dismiss>(change.value))
        return std::holds_alternative<Report::Closed>(report.value) ? Outcome::completed() : Outcome::waiting();

    const auto& wanted = std::get<Change::PresentHelp>(change.value);
    if (const auto* closed = std::get_if<Report::Closed>(&report.value)) {
        // Only the close of the overlay this request opened fails it; another overlay closing
        // leaves the request pending.
        if (closed->openedBy == id) return Outcome::failed(std::string(AppCommandMessages::helpClosedBeforeOpening));
        return Outcome::waiting();
    }
    const auto& presented = std::get<Report::Presented>(report.value);
    const auto* help = std::get_if<AppRoute::Overlay::HelpCenter>(&presented.overlay.value);
    if (!help || presented.openedBy != id) return Outcome::waiting();
    // A request without a topic accepts whichever one is shown, while a named topic must match the
    // one presented.
    if (!wanted.topicID || *wanted.topicID == help->topicID) return Outcome::completed();
    return Outcome::failed(std::string(AppCommandMessages::helpOpenedOnAnotherTopic));
}

} // namespace oxa
