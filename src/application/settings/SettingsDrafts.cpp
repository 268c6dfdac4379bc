/*
 * Turns an editable import setup into its context, trimming only the name.
 */
#include "application/settings/SettingsDrafts.h"

#include "domain/identity/HeroNames.h"

namespace oxa {

ImportSetupContext ImportSetupDraft::context() const {
    return {nonEmptyTrimmed(heroUsername), handHistoryDirectory, pokerIdentity, site};
}

} // namespace oxa
