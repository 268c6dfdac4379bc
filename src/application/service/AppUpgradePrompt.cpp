/*
 * Stores the prompt's flag and signals real changes only, after storing the value.
 */
#include "application/service/AppUpgradePrompt.h"

namespace oxa {

void AppUpgradePrompt::setPresented(bool presented) {
    if (presented == isPresented_) return;
    isPresented_ = presented;
    Q_EMIT isPresentedChanged();
}

} // namespace oxa
