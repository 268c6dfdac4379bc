#pragma once

#include "application/import/ImportFeedback.h"
#include "application/import/ImportModel.h"
#include "application/importsetup/DashboardSnapshot.h"
#include "application/importsetup/ImportSetupSource.h"
#include "domain/identity/PokerIdentity.h"

#include <optional>

namespace oxa {

// What a finished import-setup import hands back to the screens.
struct ImportWorkflowResult {
    DirectoryScanSummary summary;
    std::optional<DashboardSnapshot> snapshot; // the dashboard read after the import
    std::optional<PokerIdentity> pokerIdentity; // the account the hands went to
    bool discardedNewAccount = false;           // a new account stored no hand and was dropped
    std::optional<ImportSetupSource> source;
    std::optional<ImportFeedback> feedback;

    friend bool operator==(const ImportWorkflowResult&, const ImportWorkflowResult&) = default;
};

} // namespace oxa
