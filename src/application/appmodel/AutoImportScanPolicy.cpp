/*
 * Turns the answers of an automatic scan into what happens to the watched folder and what the
 * player is told. The functions hold no state: blockedScan handles the preflight, failedScan an
 * error and completedScan a finished import, and all three answer with a keep-watching or
 * stop-watching outcome, whose notices come from HandHistoryAutoImportPresenter. The trigger is
 * passed through so that the notice and the telemetry can tell a launch scan from one caused by a
 * folder change.
 */
#include "application/appmodel/AutoImportScanPolicy.h"

#include "application/appmodel/AutoImportConfigurations.h"
#include "application/import/HandHistoryAutoImportPresenter.h"

#include <variant>

namespace oxa::AutoImportScanPolicy {

namespace {

// The site's display name for the notice text; siteTag gives the raw value for reports instead.
// Without a poker account the generic words stand in.
std::string siteName(const HandHistoryAutoImportConfiguration& configuration) {
    return configuration.pokerIdentity ? std::string(displayName(configuration.pokerIdentity->site)) : "poker site";
}

// Builds both halves of a block from one call, so the reported reason and the shown notice stay
// paired.
Blocked stopped(TelemetryImportBlockReason reason, HandHistoryAutoImportBlock block,
                HandHistoryAutoImportTrigger trigger) {
    return {reason, HandHistoryAutoImportScanOutcome::stopWatching(
                        HandHistoryAutoImportPresenter::blockedNotice(block, trigger))};
}

} // namespace

// A trigger other than launch counts as watching, here and in reportOperation; a new trigger would
// need its own case in both.
ImportTelemetrySource telemetrySource(HandHistoryAutoImportTrigger trigger) {
    return trigger == HandHistoryAutoImportTrigger::launch ? ImportTelemetrySource::autoLaunch
                                                           : ImportTelemetrySource::autoWatch;
}

const char* reportOperation(HandHistoryAutoImportTrigger trigger) {
    return trigger == HandHistoryAutoImportTrigger::launch ? "import.auto_launch" : "import.auto_watch";
}

std::string siteTag(const HandHistoryAutoImportConfiguration& configuration) {
    return configuration.pokerIdentity ? std::string(rawValue(configuration.pokerIdentity->site)) : "unknown";
}

// Three statuses block. A status without a branch here falls through to nullopt and lets the
// import run, so a new blocking status must be added explicitly.
std::optional<Blocked> blockedScan(const ImportPreflightStatus& status,
                                   const HandHistoryAutoImportConfiguration& configuration,
                                   HandHistoryAutoImportTrigger trigger) {
    using Status = ImportPreflightStatus;
    using Reason = TelemetryImportBlockReason;
    if (const auto* different = std::get_if<Status::DetectedDifferentHero>(&status.value))
        return stopped(Reason::detectedDifferentHero,
                       {HandHistoryAutoImportBlock::DetectedDifferentHero{different->detectedHero,
                                                                          different->committedHero}},
                       trigger);
    if (const auto* noMatch = std::get_if<Status::NoMatchingHero>(&status.value))
        return stopped(Reason::noMatchingHero,
                       {HandHistoryAutoImportBlock::NoMatchingHero{noMatch->detectedHeroes, noMatch->committedHero}},
                       trigger);
    if (std::holds_alternative<Status::MissingHeroConfiguration>(status.value))
        return stopped(Reason::missingHeroConfiguration,
                       {HandHistoryAutoImportBlock::MissingHeroConfiguration{siteName(configuration)}}, trigger);
    return std::nullopt;
}

// The outcome suspends the folder in the auto-import controller until it is configured again.
HandHistoryAutoImportScanOutcome failedScan(std::string_view errorText, HandHistoryAutoImportTrigger trigger) {
    return HandHistoryAutoImportScanOutcome::stopWatching(HandHistoryAutoImportPresenter::failureNotice(errorText, trigger));
}

Completed completedScan(const DirectoryScanSummary& summary, HandHistoryAutoImportTrigger trigger,
                        const HandHistoryAutoImportConfiguration& configuration,
                        const std::optional<PokerIdentityID>& activePokerIdentityID) {
    const std::optional<PokerIdentityID> folderIdentity =
        configuration.pokerIdentity ? std::optional(configuration.pokerIdentity->id) : std::nullopt;
    // Two empty ids compare equal, so the folder without a poker account speaks when no account is
    // active. With account A active, a folder of account B gets no notice, and announcesHands
    // keeps its default of false.
    if (folderIdentity != activePokerIdentityID) return {HandHistoryAutoImportScanOutcome::keepWatching(std::nullopt)};
    const std::string accountName = configuration.pokerIdentity
                                        ? autoImportAccountLabel(*configuration.pokerIdentity, configuration.heroUsername)
                                        : configuration.heroUsername;
    // The notice is built even when nothing new came in: 0 imported hands give a notice without an
    // announcement, 1 or more give both.
    return {HandHistoryAutoImportScanOutcome::keepWatching(
                HandHistoryAutoImportPresenter::notice(summary, trigger, accountName)),
            summary.handsImported > 0};
}

} // namespace oxa::AutoImportScanPolicy
