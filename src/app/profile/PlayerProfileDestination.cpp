/*
 * Maps the profile page's request to an app command by testing the variant's alternatives, with
 * going back as the remaining case.
 */
#include "app/profile/PlayerProfileDestination.h"

namespace oxa {

AppCommand PlayerProfileDestinationAction::command() const {
    if (const auto* review = std::get_if<ReviewLeak>(&value)) return AppCommand::OpenLeak{review->leakID};
    if (const auto* drill = std::get_if<StartDrill>(&value)) return AppCommand::StartDrill{drill->leakID};
    return AppCommand::GoBack{};
}

} // namespace oxa
