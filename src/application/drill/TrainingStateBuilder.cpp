#include "application/drill/TrainingStateBuilder.h"

#include "application/drill/DrillActionOptions.h"

#include <algorithm>
#include <numeric>

namespace oxa {

namespace {

// A session counts once the player answered something or finished it; one merely opened
// says nothing about the leak.
bool isCounted(const DrillSession& session) { return session.completedAt.has_value() || !session.results.empty(); }

Date sortTime(const DrillSession& session) { return session.completedAt.value_or(session.startedAt); }

// Position among equally counted actions: the drill display order, then every other type.
std::size_t tieRank(ActionType action) {
    const auto& order = DrillActionOptions::displayOrder;
    const auto found = std::find(order.begin(), order.end(), action);
    return found == order.end() ? order.size() + static_cast<std::size_t>(action)
                                : static_cast<std::size_t>(found - order.begin());
}

// The counting runs across sessions: two wrong calls in two sessions repeat.
std::vector<ActionType> repeatedWrongActionsOf(const std::vector<const DrillSession*>& sessions) {
    std::vector<std::pair<ActionType, int64_t>> counts;
    for (const DrillSession* session : sessions) {
        for (const DrillResult& result : session->results) {
            if (result.isCorrect) continue;
            const auto found = std::find_if(counts.begin(), counts.end(),
                                            [&](const auto& entry) { return entry.first == result.userAnswer; });
            if (found == counts.end())
                counts.emplace_back(result.userAnswer, 1);
            else
                ++found->second;
        }
    }
    std::erase_if(counts, [](const auto& entry) { return entry.second < 2; });
    std::sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second > b.second;
        return tieRank(a.first) < tieRank(b.first);
    });
    std::vector<ActionType> actions;
    actions.reserve(counts.size());
    for (const auto& entry : counts) actions.push_back(entry.first);
    return actions;
}

} // namespace

TrainingState TrainingStateBuilder::build(const std::vector<Leak>& leaks, const SessionsByLeakID& sessionsByLeakID) {
    static const std::vector<DrillSession> noSessions;
    TrainingState state;
    for (const Leak& leak : leaks) {
        const auto found = sessionsByLeakID.find(leak.leakId);
        const auto& sessions = found == sessionsByLeakID.end() ? noSessions : found->second;
        // A leak id given twice keeps the entry of its first leak.
        if (!state.leakProgress.contains(leak.leakId))
            state.leakProgress.emplace(leak.leakId, leakProgress(leak, sessions));
    }
    return state;
}

LeakTrainingProgress TrainingStateBuilder::leakProgress(const Leak& leak, const std::vector<DrillSession>& sessions) {
    std::vector<const DrillSession*> counted;
    for (const DrillSession& session : sessions)
        if (isCounted(session)) counted.push_back(&session);
    std::stable_sort(counted.begin(), counted.end(), [](const DrillSession* a, const DrillSession* b) {
        return sortTime(*a) > sortTime(*b);
    });

    LeakTrainingProgress progress;
    const auto n = static_cast<int64_t>(counted.size());
    if (n > 0) {
        progress.latestAccuracy = counted.front()->accuracy();
        const double sum = std::accumulate(counted.begin(), counted.end(), 0.0,
                                           [](double total, const DrillSession* s) { return total + s->accuracy(); });
        progress.averageAccuracy = sum / static_cast<double>(n);
    } else {
        progress.latestAccuracy = leak.trainingAccuracy;
        progress.averageAccuracy = leak.trainingAccuracy;
    }
    progress.drillsCompleted = std::max(leak.drillsCompleted, n);

    progress.repeatedWrongActions = repeatedWrongActionsOf(counted);

    progress.awaitingRetest = leak.fixState == LeakFixState::awaitingRetest;
    // A retest decides what comes next, so no review is asked while one is awaited. Without
    // sessions the stored accuracy alone never asks for one.
    progress.needsReviewBeforeDrill =
        !progress.awaitingRetest &&
        ((n > 0 && *progress.latestAccuracy < 0.5) || !progress.repeatedWrongActions.empty());
    return progress;
}

std::vector<ActionType> TrainingStateBuilder::repeatedWrongActions(const std::vector<DrillSession>& sessions) {
    std::vector<const DrillSession*> pointers;
    pointers.reserve(sessions.size());
    for (const DrillSession& session : sessions) pointers.push_back(&session);
    return repeatedWrongActionsOf(pointers);
}

} // namespace oxa

