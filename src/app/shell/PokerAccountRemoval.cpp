/*
 * Tries the removal through the settings and shows a returned failure text as an error toast.
 */
#include "app/shell/PokerAccountRemoval.h"

#include "app/design/AppFeedbackCenter.h"
#include "application/settings/AppSettings.h"
#include "application/settings/SettingsCopy.h"

namespace oxa {

void removePokerAccountOrToast(AppSettings& settings, AppFeedbackCenter* feedback, const PokerIdentity& identity) {
    // Runs before feedback is looked at, so the account is removed without a feedback center too.
    const std::optional<std::string> failure = settings.removePokerIdentity(identity.id);
    if (!failure || !feedback) return;
    feedback->show(errorToast(SettingsScreenCopy::accountRemovalFailedTitle, *failure));
}

} // namespace oxa
