/*
 * Gathers hero results per session while a scope's rows stream past, and adds them up only when
 * the totals are asked for. The other half turns such totals into JSON text and back, so that they
 * can be kept and reread.
 */
#include "application/analysis/SessionTotals.h"

#include "support/Json.h"

namespace oxa {
namespace KeptSessionTotals {

std::string keptText(const SessionTotals& totals) {
    Json sessions = Json::array();
    // Each session is a triple read back by position, such as ["a", 3, -2.5] for id, hands and
    // net; writer and reader must change together.
    for (const auto& [id, total] : totals) sessions.push_back(Json::array({id, total.hands, total.net}));
    return json::dump(Json{{"sessions", std::move(sessions)}});
}

// Malformed JSON, a missing entry or a wrong type throws and ends as none. A repeated id keeps its
// last triple.
std::optional<SessionTotals> fromKeptText(std::string_view text) {
    try {
        const Json document = json::parse(text);
        SessionTotals totals;
        for (const Json& session : document.at("sessions")) {
            const SessionTotal total{session.at(1).get<int64_t>(), session.at(2).get<double>()};
            if (total.hands < 0) return std::nullopt;
            totals.insert_or_assign(session.at(0).get<std::string>(), total);
        }
        return totals;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace KeptSessionTotals

void SessionTotalsWatch::rows(std::span<const ScopeRowView> rows, ScopeBlocksKeeping&) {
    for (const ScopeRowView& row : rows) {
        if (!row.sessionId) continue;
        // The null test matters for an empty session id, which would equal the initial
        // lastSession_. The cached pointer survives later insertions, since unordered_map never
        // moves its elements.
        if (!lastResults_ || *row.sessionId != lastSession_) {
            lastSession_ = *row.sessionId;
            lastResults_ = &results_[lastSession_];
        }
        lastResults_->push_back(row.heroResult);
    }
}

std::optional<SessionTotals> SessionTotalsWatch::totals() const {
    if (!sawEveryRow_) return std::nullopt;
    SessionTotals totals;
    totals.reserve(results_.size());
    for (const auto& [id, results] : results_) {
        double net = 0;
        // Order changes the rounding: 0.1, 0.2, 0.3 give 0.6 from the back but 0.6000000000000001
        // from the front.
        for (auto result = results.rbegin(); result != results.rend(); ++result) net += *result;
        totals.emplace(id, SessionTotal{static_cast<int64_t>(results.size()), net});
    }
    return totals;
}

} // namespace oxa
