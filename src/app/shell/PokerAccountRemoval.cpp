#include "app/shell/PokerAccountRemoval.h"

#include "app/design/AppFeedbackCenter.h"
#include "application/settings/AppSettings.h"
#include "application/settings/SettingsCopy.h"

namespace oxa {

void removePokerAccountOrToast(AppSettings& settings, AppFeedbackCenter* feedback, const PokerIdentity& identity) {
    const std::optional<std::string> failure = settings.removePokerIdentity(identity.id);
    if (!failure || !feedback) return;
    UXToastModel toast;
    toast.tone = UXFeedbackTone::error;
    toast.title = SettingsScreenCopy::accountRemovalFailedTitle;
    toast.message = *failure;
    toast.duration = 3;
    feedback->show(std::move(toast));
}

} // namespace oxa
