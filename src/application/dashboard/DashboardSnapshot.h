#pragma once

#include "application/dashboard/GameFormatScopePickerModel.h"
#include "application/drill/DrillAvailability.h"
#include "application/drill/DrillSession.h"
#include "application/drill/TrainingState.h"
#include "application/leakanalysis/AnalysisCoverageService.h"
#include "application/profile/PlayerFocusPlan.h"
#include "application/profile/PrioritizedLeak.h"
#include "application/repositories/HandRepositoryRecords.h"
#include "domain/hand/GameFormat.h"
#include "domain/identity/AnalysisScope.h"
#include "domain/leak/Leak.h"
#include "domain/money/MoneySummarySnapshot.h"
#include "domain/profile/PlayerProfileContext.h"
#include "domain/session/ImportedFileStatus.h"
#include "support/Date.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The dashboard's read model of one analysis scope: everything the dashboard, the coach's
// read tools and the import setup need to know about it. Only DashboardSnapshotBuilder makes
// them. A plain value: no equality and no coded form.
struct DashboardSnapshot {
    std::optional<AnalysisScope> scope; // none only in the empty snapshot
    std::optional<std::string> heroUsername;
    std::optional<GameFormat> gameFormat;
    // Formats in which the scope's player has stored hands, cash first.
    std::vector<GameFormat> availableGameFormats;
    bool hasAnyData = false; // totalHands > 0
    int totalHands = 0;      // every session source
    int importedHands = 0;   // a hand whose session has no source counts as imported
    // The 7 newest sessions, newest start first.
    std::vector<SessionSummaryRow> recentSessionSummaries;
    int importedSessions = 0;
    int liveSessions = 0;
    int trackedFiles = 0; // file status rows of the scope's poker identity; 0 without one
    std::optional<Date> lastScanAt;
    // The latest scan as one status; when it failed, the path is the first failed file's.
    std::optional<ImportedFileStatus> lastScannedFileStatus;
    // The latest scan's files that could not be imported, by path. A file refused before is one
    // of every scan's while it is unchanged, so these are the files that stand refused.
    std::vector<ImportedFileStatus> refusedFiles;
    std::vector<TableInventoryRow> tables; // most recently seen first
    // Every non-retired leak, resolved ones included, most recently updated first.
    std::vector<Leak> allLeaks;
    PlayerFocusPlan focusPlan; // over the active leaks only
    std::optional<AnalysisCoverageSnapshot> analysisCoverage; // none without a coverage service
    std::vector<DrillSession> recentDrillSessions;            // at most 30
    // Keyed by leakId: every active leak the provider answered for, and for practice only
    // those awaiting a retest.
    std::map<std::string, DrillAvailability> drillAvailabilityByLeakID;
    std::map<std::string, DrillAvailability> practiceAvailabilityByLeakID;
    // Keyed by leakId: the evidence spot held up as an active leak's example where the provider
    // judged it (none when no spot shows the leak); a leak without an entry shows its newest.
    std::map<std::string, std::optional<LeakEvidenceSpot>> exampleSpotByLeakID;
    TrainingState trainingState; // as the focus-plan context computed it
    // The hero's summed result in the hands' own unit: table currency for cash, chips for
    // tournaments.
    double totalProfit = 0;
    double averageBigBlind = 0; // hand-weighted over the tables; 0 without hands
    MoneySummarySnapshot moneySummary = MoneySummarySnapshot::empty();
    std::optional<PlayerProfileContext> playerProfileContext; // none when no profile is stored

    bool hasGameFormat() const { return gameFormat.has_value(); }
    // None only when no game format is set (the empty snapshot).
    std::optional<GameFormatScopePickerModel> scopePicker() const {
        if (!gameFormat) return std::nullopt;
        return GameFormatScopePickerModel{availableGameFormats, *gameFormat};
    }
    const std::vector<PrioritizedLeak>& prioritizedLeaks() const { return focusPlan.prioritizedLeaks; }
    int prioritizedLeakCount() const { return static_cast<int>(focusPlan.prioritizedLeaks.size()); }
};

} // namespace oxa
