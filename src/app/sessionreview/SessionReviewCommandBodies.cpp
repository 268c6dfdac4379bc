// The session review's command bodies: opening a session of a leak's evidence, and finding the
// review again when a step back lands on it after a replay closed it.

#include "app/commandcenter/AppCommandCenter.h"
#include "application/command/AppCommandAvailability.h"
#include "application/command/AppCommandMessages.h"

#include <QPointer>

#include <algorithm>

namespace oxa {

QCoro::Task<CommandResult> AppCommandCenter::openSessionReview(AppCommand::OpenSessionReview command,
                                                               int64_t generation) {
    // The evidence comes from the leak's deep dive: the open one when it is this leak's and
    // loaded (the id compared as given), else the leak opened first.
    const LeakDeepDiveController* deepDive = activities_.deepDive();
    if (!deepDive || deepDive->leak().leakId != command.leakID || !deepDive->snapshot()) {
        QPointer<AppCommandCenter> self(this);
        // Made before it is awaited, so no argument temporary spans the suspension.
        auto opening = openLeak(command.leakID, generation);
        CommandResult opened = co_await std::move(opening);
        if (!self || !opened.isSuccess()) co_return opened;
        deepDive = activities_.deepDive();
        if (!deepDive || !deepDive->snapshot()) co_return opened;
    }
    // The review's source is the leak the deep dive holds: the id as given may carry the spaces
    // the leak opening trimmed, and no stored leak would answer to it.
    if (const auto refusal = presentSessionReview(*deepDive->snapshot(), deepDive->leak().leakId, command.sessionID))
        co_return CommandResult::failed(std::string(*refusal));
    const SessionReviewActivity& review = *activities_.sessionReview();
    AppRoute route = AppRoute::forTab(AppTab::dashboard);
    route.detail = AppRoute::Detail::review(review.id());
    routeStore().navigate(route);
    dismissActivities(routeStore().route());
    co_return CommandResult::completed(AppCommandMessages::openedSessionReview(activities_.sessionReview()->occurrence.title));
}

std::optional<std::string_view> AppCommandCenter::presentSessionReview(const LeakDeepDiveSnapshot& snapshot,
                                                                       const std::string& leakID,
                                                                       const std::string& sessionID) {
    const auto& sessions = snapshot.sessions;
    const auto found = std::find_if(sessions.begin(), sessions.end(), [&](const LeakSessionOccurrence& occurrence) {
        return occurrence.id.string() == sessionID || (occurrence.sessionId && occurrence.sessionId->string() == sessionID);
    });
    if (found == sessions.end()) return AppCommandMessages::sessionNotInLeakEvidence;
    const std::optional<AnalysisScope> scope = appModel_.settings()->analysisScope();
    if (!scope) return AppCommandAvailability::pokerAccountRequired;
    activities_.setSessionReview(SessionReviewActivity{*scope, *found, found->featuredHandId,
                                                       found->featuredDecisionPointIndex, leakID,
                                                       services_->leakCatalog.displayName(leakID)});
    return std::nullopt;
}

void AppCommandCenter::restoreReviewRoute() {
    const auto* shown = routeStore().route().detail.as<AppRoute::Detail::Review>();
    if (!shown) return;
    if (const auto& review = activities_.sessionReview(); review && review->id() == shown->sessionID) return;
    const LeakDeepDiveController* deepDive = activities_.deepDive();
    if (deepDive && deepDive->snapshot() &&
        !presentSessionReview(*deepDive->snapshot(), deepDive->leak().leakId, shown->sessionID))
        return;
    // Nothing to show there: the review route is passed over.
    routeStore().goBack();
}

} // namespace oxa
