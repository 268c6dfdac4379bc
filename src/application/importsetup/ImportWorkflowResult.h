#pragma once

#include "application/import/ImportFeedback.h"
#include "application/import/ImportModel.h"
#include "application/dashboard/DashboardSnapshot.h"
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

    // The dashboard snapshot is a read model without equality; two results hold the same one
    // when it was read for the same scope, the only part of it the import setup looks at.
    friend bool operator==(const ImportWorkflowResult& a, const ImportWorkflowResult& b) {
        const auto snapshotScope = [](const ImportWorkflowResult& result) {
            return result.snapshot ? std::optional(result.snapshot->scope) : std::nullopt;
        };
        return a.summary == b.summary && snapshotScope(a) == snapshotScope(b) && a.pokerIdentity == b.pokerIdentity &&
               a.discardedNewAccount == b.discardedNewAccount && a.source == b.source && a.feedback == b.feedback;
    }
};

} // namespace oxa
