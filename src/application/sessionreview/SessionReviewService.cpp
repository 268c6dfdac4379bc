/*
 * Groups a leak's evidence decisions into session occurrences, loads the hands of one occurrence
 * and builds a replay that opens at a chosen decision. Whole hands and hand headers run through
 * the same templates, with a small view type telling them how to read an entry. A single
 * occurrence takes the same path as the full list, only from fewer spots. A replay first loads the
 * session's snapshot, which finds the occurrence and then its hands. A scope that does not match,
 * or a session, hand or decision that cannot be found, ends the request with a Failure carrying a
 * sentence to show.
 */
#include "application/sessionreview/SessionReviewService.h"

#include "application/leakanalysis/LeakEvidenceService.h"
#include "application/replay/HandReplayBuilder.h"
#include "application/text/SiteTimestampText.h"
#include "support/ParallelPieces.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace oxa {
namespace {

std::string failureSentence(SessionReviewService::Failure::Kind kind) {
    using K = SessionReviewService::Failure::Kind;
    // There is no default case, so a compiler can warn when a new kind has no sentence.
    switch (kind) {
    case K::scopeMismatch: return "This review belongs to another poker account or game format.";
    case K::sessionUnavailable: return "That session is not part of this leak's evidence.";
    case K::handUnavailable: return "That hand is not available in this session.";
    case K::decisionUnavailable: return "That decision is not part of this session's evidence.";
    }
    return {};
}

// How the occurrences read an entry: one resolved in its whole hand, or one of a hand's header
// with its decision's place (whose hero action is the spot's, as resolving checks).
struct WholeEntries {
    using Entry = SessionEvidenceEntry;
    static const ParsedHand& hand(const Entry& entry) { return entry.hand->hand; }
    static const std::optional<Uuid>& sessionId(const Entry& entry) { return entry.hand->sessionId; }
    static const LeakEvidenceSpot& spot(const Entry& entry) { return entry.spot; }
    static int64_t decisionPointIndex(const Entry& entry) { return entry.decision.decisionPointIndex; }
    static const Uuid& heroActionId(const Entry& entry) { return entry.decision.heroAction.id; }
    static ActionType heroActionType(const Entry& entry) { return entry.decision.heroAction.type; }
    static Uuid key(const Entry& entry) { return sessionKey(*entry.hand); }
};
// The templates call these functions by name, so a function added to one view is needed in the
// other as well.
struct HeaderEntries {
    using Entry = SessionReviewService::HeaderEvidenceEntry;
    static const HandHeader& hand(const Entry& entry) { return *entry.hand; }
    static const std::optional<Uuid>& sessionId(const Entry& entry) { return entry.hand->sessionId; }
    static const LeakEvidenceSpot& spot(const Entry& entry) { return *entry.spot; }
    static int64_t decisionPointIndex(const Entry& entry) { return entry.decisionPointIndex; }
    static const Uuid& heroActionId(const Entry& entry) { return entry.spot->heroActionId; }
    static ActionType heroActionType(const Entry& entry) { return entry.spot->heroActionType; }
    // Has to choose as sessionKey does. A single occurrence is looked up through whole hands, so
    // an id made differently here might not be found when a listed occurrence is opened.
    static Uuid key(const Entry& entry) {
        if (entry.hand->sessionId) return *entry.hand->sessionId;
        if (const auto spelled = Uuid::parse(entry.hand->handNumber)) return *spelled;
        return entry.hand->id;
    }
};

// The group's most recent decision: the later hand first, then the higher decision index;
// full ties keep the entries' order.
template <class View>
const typename View::Entry& featuredEntry(const std::vector<const typename View::Entry*>& entries) {
    using Entry = typename View::Entry;
    // Sorts a copy of the pointers, which leaves the caller's group in its order. The group must
    // not be empty, because the first element is returned.
    std::vector<const Entry*> order = entries;
    std::stable_sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) {
        // Decision 5 of a hand played at 20:00 comes before decision 9 of one played at 19:00;
        // within one hand, decision 9 comes before decision 5.
        if (View::hand(*a).timestamp != View::hand(*b).timestamp) return View::hand(*a).timestamp > View::hand(*b).timestamp;
        return View::decisionPointIndex(*a) > View::decisionPointIndex(*b);
    });
    return *order.front();
}

// Makes one occurrence from a non-empty group of entries that share a key. With a session, the
// hand count and net result cover all its hands in the scope, while the markers, hand ids and
// detections cover the evidence alone. A session of 120 hands with 3 evidence decisions in 2 of
// them gives handsPlayed 120, leakDetections 3 and two handIds.
template <class View>
LeakSessionOccurrence occurrenceOfGroup(const Uuid& key, const std::vector<const typename View::Entry*>& entries,
                                        const AnalysisScope& scope, const std::unordered_map<Uuid, const Session*>& index,
                                        HandRepository& hands, const SessionTotals* totals) {
    using Entry = typename View::Entry;
    const Entry& first = *entries.front();
    const auto* earliest = &View::hand(first);
    // The earliest hand gives the fallback date and the clock. On equal timestamps the entry met
    // first stays.
    for (const Entry* entry : entries)
        if (View::hand(*entry).timestamp < earliest->timestamp) earliest = &View::hand(*entry);
    const Date fallbackDate = earliest->timestamp;
    const Entry& featured = featuredEntry<View>(entries);
    const std::optional<Uuid> sessionId = View::sessionId(first);

    LeakSessionOccurrence occurrence;
    occurrence.id = key;
    occurrence.sessionId = sessionId;

    // The counted hands: the session's hands in the scope, read light (their results alone, in
    // the order of the filtered hand list), or the group's own hands without a session.
    const auto kept = [&]() -> const SessionTotal* {
        // Null means that the totals cannot answer: there is no session, no totals were passed, or
        // they lack this session. The branches below then count the hands themselves.
        if (!sessionId || !totals) return nullptr;
        const auto found = totals->find(sessionId->string()); // as the session's read binds it
        return found != totals->end() ? &found->second : nullptr;
    }();
    if (kept) {
        occurrence.handsPlayed = kept->hands;
        occurrence.netResult = kept->net;
    } else if (sessionId) {
        // The read gives one result per hand, so its size is the hand count.
        const std::vector<double> results = hands.fetchFilteredHeroResults(
            SessionReviewService::sessionHandFilter(*sessionId, scope));
        occurrence.handsPlayed = static_cast<int64_t>(results.size());
        double net = 0;
        for (const double result : results) net += result;
        occurrence.netResult = net;
    } else {
        std::unordered_set<Uuid> counted;
        double net = 0;
        // A hand can hold several evidence decisions, so its result is added only when its id is
        // new. Two decisions in a hand that won 10 and one in a hand that lost 4 give 2 hands and
        // a net of 6.
        for (const Entry* entry : entries)
            if (counted.insert(View::hand(*entry).id).second) net += View::hand(*entry).heroResult;
        occurrence.handsPlayed = static_cast<int64_t>(counted.size());
        occurrence.netResult = net;
    }

    // The index holds only sessions inside the scope. For any other session the record stays null,
    // and title, date, format and currency come from the hands.
    const Session* record = nullptr;
    if (sessionId) {
        const auto found = index.find(*sessionId);
        if (found != index.end()) record = found->second;
    }
    // Has to be set before the title, since the title made without a record reads this clock.
    occurrence.sourceClock = earliest->sourceTimeReference();
    occurrence.title = record ? record->site + " " + record->stakes
                              : "Session " + siteTimestampText(fallbackDate, *occurrence.sourceClock);

    // By their text: upper-case hexadecimal digits and dashes at fixed places order as the
    // bytes do, so the ids are compared without writing them out.
    occurrence.handIds.reserve(entries.size());
    for (const Entry* entry : entries) occurrence.handIds.push_back(View::hand(*entry).id);
    std::sort(occurrence.handIds.begin(), occurrence.handIds.end());
    // unique drops only neighbouring duplicates, so the sort has to come first: the ids A, B, A
    // become A, A, B and then A, B.
    occurrence.handIds.erase(std::unique(occurrence.handIds.begin(), occurrence.handIds.end()), occurrence.handIds.end());

    for (const Entry* entry : entries) {
        const LeakEvidenceSpot& spot = View::spot(*entry);
        LeakSessionEvidenceMarker marker;
        marker.id = spot.handId.string() + ":" + std::to_string(View::decisionPointIndex(*entry));
        marker.handId = spot.handId;
        marker.decisionPointIndex = View::decisionPointIndex(*entry);
        marker.heroActionID = View::heroActionId(*entry);
        marker.street = spot.street;
        marker.heroActionType = View::heroActionType(*entry);
        marker.kind = spot.kind;
        occurrence.evidenceMarkers.push_back(std::move(marker));
    }
    // The first marker found for a hand is thereby its earliest decision, which replay relies on
    // when no decision is asked for.
    std::stable_sort(occurrence.evidenceMarkers.begin(), occurrence.evidenceMarkers.end(),
                     [](const LeakSessionEvidenceMarker& a, const LeakSessionEvidenceMarker& b) {
                         if (a.handId != b.handId) return a.handId < b.handId; // as their texts order
                         return a.decisionPointIndex < b.decisionPointIndex;
                     });

    occurrence.startDate = record ? record->startDate : fallbackDate;
    occurrence.leakDetections = static_cast<int64_t>(entries.size());
    occurrence.gameFormat = record ? record->gameFormat : View::hand(first).gameFormat;
    // The currency falls back on its own: a record without a currency code still gives the title,
    // date and format, but the code comes from the group's first hand.
    occurrence.currencyCode =
        record && record->currencyCode ? record->currencyCode : View::hand(first).currencyCode;
    occurrence.featuredHandId = View::spot(featured).handId;
    occurrence.featuredDecisionPointIndex = View::decisionPointIndex(featured);
    return occurrence;
}

// Later dates first; equal dates by the id's upper-case text. Stable, so full ties keep the
// given order.
template <typename Value, typename DateOf>
std::vector<Value> latestFirstByIdText(std::vector<Value> values, DateOf dateOf) {
    // Each id is written out once here instead of in every comparison, and the sort moves small
    // pairs rather than whole values.
    std::vector<std::pair<std::string, size_t>> order;
    order.reserve(values.size());
    for (size_t i = 0; i < values.size(); ++i) order.emplace_back(values[i].id.string(), i);
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        const Date dateA = dateOf(values[a.second]), dateB = dateOf(values[b.second]);
        if (dateA != dateB) return dateA > dateB;
        return a.first < b.first;
    });
    std::vector<Value> sorted;
    sorted.reserve(values.size());
    // Each index occurs once in the order, so each value is moved out once. The dates must not be
    // read from values after this point, as the comparison above does.
    for (const auto& [text, i] : order) sorted.push_back(std::move(values[i]));
    return sorted;
}

} // namespace

int64_t SessionReviewReplay::initialStepIndex() const {
    // Without a decision the replay opens at its first step. Otherwise the timeline translates the
    // position among the hand's actions into a step.
    if (!decisionPointIndex) return 0;
    return timeline.decisionStepIndex(decisionPointIndex);
}

std::vector<ParsedHand> SessionReviewService::loadHands(const LeakSessionOccurrence& occurrence,
                                                        const AnalysisScope& scope) const {
    // Checked before any read, so a wrong format is reported as such and not as a session without
    // hands.
    if (occurrence.gameFormat != scope.gameFormat) throw Failure(Failure::Kind::scopeMismatch);
    // With a session this reads all its hands in the scope, also those without evidence. Without
    // one, only the evidence hands are known, so they are fetched by id.
    std::vector<ParsedHand> hands =
        occurrence.sessionId ? handRepository->fetchFilteredHands(sessionHandFilter(*occurrence.sessionId, scope))
                             : handRepository->fetchHandsWithIDs(occurrence.handIds, HandAnalysisQuery{scope});
    return latestFirstByIdText(std::move(hands), [](const ParsedHand& hand) { return hand.timestamp; });
}

SessionReviewSnapshot SessionReviewService::loadSnapshot(const Leak& leak, const Uuid& sessionID,
                                                         const AnalysisScope& scope) const {
    SessionReviewSnapshot snapshot{occurrence(leak, sessionID, scope), {}};
    // Runs second because the hands are chosen by the occurrence's session, or by its hand ids
    // when it has none.
    snapshot.hands = loadHands(snapshot.occurrence, scope);
    return snapshot;
}

SessionReviewReplay SessionReviewService::replay(const Leak& leak, const Uuid& sessionID, const Uuid& handID,
                                                 const std::optional<Uuid>& heroActionID,
                                                 const AnalysisScope& scope) const {
    // The snapshot is loaded anew for each replay, so the scope and the session are checked again
    // before the hand is looked up.
    const SessionReviewSnapshot snapshot = loadSnapshot(leak, sessionID, scope);
    const auto hand = std::find_if(snapshot.hands.begin(), snapshot.hands.end(),
                                   [&](const ParsedHand& candidate) { return candidate.id == handID; });
    if (hand == snapshot.hands.end()) throw Failure(Failure::Kind::handUnavailable);

    const LeakSessionEvidenceMarker* marker = nullptr;
    for (const LeakSessionEvidenceMarker& candidate : snapshot.occurrence.evidenceMarkers) {
        if (candidate.handId != handID) continue;
        // When no action is asked for, the first marker of the hand is taken: with markers at
        // decisions 4 and 9, the replay opens at 4.
        if (heroActionID ? candidate.heroActionID == *heroActionID : true) {
            marker = &candidate;
            break;
        }
    }
    // Only a decision that was asked for has to exist. A hand without markers can still be
    // replayed, from its beginning.
    if (heroActionID && !marker) throw Failure(Failure::Kind::decisionUnavailable);

    std::optional<int64_t> decisionPointIndex;
    if (marker) {
        // Found again in the hand as stored now: a hand stored again may have moved or changed it.
        for (size_t i = 0; i < hand->actions.size(); ++i) {
            const HandAction& action = hand->actions[i];
            // The marker's index is not used, only what identifies the action. If it was at 4 and
            // now stands at 6, the result is 6; if its street or type has changed, nothing matches
            // and the replay fails.
            if (action.id == marker->heroActionID && action.isHero && action.street == marker->street &&
                action.type == marker->heroActionType) {
                decisionPointIndex = static_cast<int64_t>(i);
                break;
            }
        }
        if (!decisionPointIndex) throw Failure(Failure::Kind::decisionUnavailable);
    }
    return SessionReviewReplay{HandReplayBuilder{}.buildTimeline(*hand), decisionPointIndex};
}

SessionReviewService::Failure::Failure(Kind kind) : UserFacingError(failureSentence(kind)), kind_(kind) {}

bool SessionReviewService::sessionInScope(const Session& session, const AnalysisScope& scope) {
    if (session.gameFormat != scope.gameFormat) return false;
    // A scope without an identity accepts the sessions of every identity.
    return !scope.pokerIdentityID || session.pokerIdentityID == scope.pokerIdentityID;
}

HandFilter SessionReviewService::sessionHandFilter(const Uuid& sessionId, const AnalysisScope& scope) {
    HandFilter filter;
    filter.pokerIdentityID = scope.pokerIdentityID;
    filter.sessionId = sessionId;
    // The username is a substitute for the identity: it narrows the hands only when the scope
    // names no identity.
    if (!scope.pokerIdentityID) filter.heroUsername = scope.heroUsername;
    filter.gameFormat = scope.gameFormat;
    return filter;
}

std::vector<SessionEvidenceEntry> SessionReviewService::evidenceEntries(const std::vector<LeakEvidenceSpot>& spots,
                                                                        const std::map<Uuid, HandWithSession>& hands) {
    // Each spot is resolved in its own hand alone, so the spots are resolved side by side; the
    // entries keep the spots' order.
    std::vector<const HandWithSession*> handOf(spots.size(), nullptr);
    // One slot per spot lets the pieces run in any order without writing to the same element.
    // Empty slots are skipped at the end: if spot 1 of spots 0, 1 and 2 does not resolve, the
    // entries are those of 0 and 2.
    std::vector<std::optional<LeakDecisionSpot>> decisions(spots.size());
    forEachPiece(spots.size(), [&](size_t at) {
        const auto hand = hands.find(spots[at].handId);
        // A spot whose hand was not loaded is left out rather than reported.
        if (hand == hands.end()) return;
        // Points into the caller's map, so the entries are valid only as long as that map is.
        handOf[at] = &hand->second;
        decisions[at] = LeakDecisionSpotResolver::resolve(hand->second.hand, spots[at]);
    });
    std::vector<SessionEvidenceEntry> entries;
    for (size_t at = 0; at < spots.size(); ++at)
        if (decisions[at]) entries.push_back(SessionEvidenceEntry{spots[at], handOf[at], std::move(*decisions[at])});
    return entries;
}

std::vector<LeakSessionOccurrence> SessionReviewService::occurrences(const Leak& leak, const AnalysisScope& scope) const {
    if (!(analysisScope(leak) == scope)) throw Failure(Failure::Kind::scopeMismatch);
    const std::vector<LeakEvidenceSpot>& spots = leak.evidenceSpots.storage();
    // Kept in a local variable because the entries point into it until the occurrences are made.
    const auto hands = LeakEvidenceService{handRepository}.evidenceHandsWithSessions(spots, scope);
    return occurrencesOfEntries(evidenceEntries(spots, hands), scope);
}

LeakSessionOccurrence SessionReviewService::occurrence(const Leak& leak, const Uuid& sessionID,
                                                     const AnalysisScope& scope) const {
    if (!(analysisScope(leak) == scope)) throw Failure(Failure::Kind::scopeMismatch);
    // Every occurrence is made from its own group of spots alone, and filtering keeps the spots'
    // order: the groups that can carry this id come out as the whole list would give them.
    const std::vector<LeakEvidenceSpot>& spots = leak.evidenceSpots.storage();
    // Hands without a session are needed too: their key comes from their hand number or their own
    // id, and that may be the id asked for.
    const std::vector<Uuid> reachable = handRepository->fetchHandIDsInSessionOrWithoutOne(sessionID);
    const std::unordered_set<Uuid> reachableIDs(reachable.begin(), reachable.end());
    std::vector<LeakEvidenceSpot> candidates;
    for (const LeakEvidenceSpot& spot : spots)
        if (reachableIDs.contains(spot.handId)) candidates.push_back(spot);
    const auto hands = LeakEvidenceService{handRepository}.evidenceHandsWithSessions(candidates, scope);
    std::vector<LeakSessionOccurrence> found = occurrencesOfEntries(evidenceEntries(candidates, hands), scope);
    // The hands without a session can form groups under other keys, so the list may hold more than
    // the occurrence wanted.
    const auto match = std::find_if(found.begin(), found.end(), [&](const LeakSessionOccurrence& candidate) {
        return candidate.id == sessionID || candidate.sessionId == sessionID;
    });
    if (match == found.end()) throw Failure(Failure::Kind::sessionUnavailable);
    return std::move(*match);
}

namespace {

template <class View>
std::vector<LeakSessionOccurrence> occurrencesOfGroups(const std::vector<typename View::Entry>& entries,
                                                       const AnalysisScope& scope, SessionRepository& sessionRepository,
                                                       HandRepository& handRepository, const SessionTotals* totals) {
    using Entry = typename View::Entry;
    const std::vector<Session> sessions = sessionRepository.fetchAllSessions();
    // Points into sessions, which therefore must stay unchanged until the groups are done.
    std::unordered_map<Uuid, const Session*> index;
    for (const Session& session : sessions)
        if (SessionReviewService::sessionInScope(session, scope)) index.insert_or_assign(session.id, &session);

    // The map orders the groups by key, so the order in which they are made does not depend on the
    // order of the entries.
    std::map<Uuid, std::vector<const Entry*>> groups;
    for (const Entry& entry : entries) groups[View::key(entry)].push_back(&entry);
    // The pieces are addressed by position, which a map does not offer. Pointers to its elements
    // stay valid because no group is added afterwards.
    std::vector<const std::pair<const Uuid, std::vector<const Entry*>>*> ordered;
    ordered.reserve(groups.size());
    for (const auto& group : groups) ordered.push_back(&group);
    // Each session's hands are counted by a read of its own, so the sessions are made side by
    // side; a failure comes out as the first one in order would have.
    std::vector<LeakSessionOccurrence> result(ordered.size());
    // Each piece writes only its own slot of the result and merely reads the index, the scope and
    // the totals.
    forEachPiece(ordered.size(), [&](size_t at) {
        result[at] = occurrenceOfGroup<View>(ordered[at]->first, ordered[at]->second, scope, index, handRepository, totals);
    });

    return latestFirstByIdText(std::move(result),
                               [](const LeakSessionOccurrence& occurrence) { return occurrence.startDate; });
}

} // namespace

// Passes no totals, so the hands of each session are counted by a read.
std::vector<LeakSessionOccurrence>
SessionReviewService::occurrencesOfEntries(const std::vector<SessionEvidenceEntry>& entries,
                                           const AnalysisScope& scope) const {
    return occurrencesOfGroups<WholeEntries>(entries, scope, *sessionRepository, *handRepository, nullptr);
}

// The totals may be null or incomplete: a session they lack is counted by its own read, as for
// whole hands.
std::vector<LeakSessionOccurrence>
SessionReviewService::occurrencesOfHeaderEntries(const std::vector<HeaderEvidenceEntry>& entries,
                                                 const AnalysisScope& scope, const SessionTotals* totals) const {
    return occurrencesOfGroups<HeaderEntries>(entries, scope, *sessionRepository, *handRepository, totals);
}

} // namespace oxa
