/*
 * Answers the coach's read tools with JSON drawn from the player's hands, leaks, profile,
 * memories, lessons and the Help Center. The dispatcher serves the screen at once; for other names
 * it captures the current state, hands it with the sources to a background job, and the job picks
 * the reader by name. A reader returns either a value or a sentence saying why there is none, and
 * a value is cut to the size budget before it leaves. Standard exceptions from the repositories
 * are caught and become such a sentence or an empty list.
 */
#include "application/coach/perception/OxaAppReadTools.h"

#include "application/analysis/ScopeHandFacts.h"
#include "application/coach/perception/OxaAppSummaries.h"
#include "application/coach/perception/OxaReadResultBudget.h"
#include "application/coach/perception/RouteFactsBuilder.h"
#include "application/help/HelpCatalogService.h"
#include "application/leakanalysis/AnalysisScopeResolver.h"
#include "application/leakanalysis/BackgroundWork.h"
#include "application/leakanalysis/LeakCatalogService.h"
#include "application/leakanalysis/LeakFocusRanking.h"
#include "application/practice/PlayLeakFocusPolicy.h"
#include "application/practice/PlayPersona.h"
#include "application/profile/LeakPrioritizer.h"
#include "application/profile/PlayerProfileService.h"
#include "application/profilescreen/PlayerFocusPlanPresenter.h"
#include "application/repositories/HandRepository.h"
#include "application/repositories/LeakRepository.h"
#include "application/repositories/UserMemoryRepository.h"
#include "application/spot/LeakDecisionSpot.h"
#include "application/statistics/StatsService.h"
#include "domain/hand/HoleCards.h"
#include "support/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace oxa {

namespace {

// The row limits apply after sorting or ranking, so the rows cut are the ones placed last.
constexpr size_t readPositionRowLimit = 8;
constexpr size_t readLeakRowLimit = 8;
constexpr size_t readMemoryMatchLimit = 8;
constexpr size_t readHelpTopicLimit = 6;
// Counted in graphemes, not bytes.
constexpr size_t readHelpExcerptLength = 180;
constexpr int readFocusLimit = 3;
constexpr size_t readFocusLineLimit = 3;
// Counts back from the decision and includes it, so a long hand loses its earliest actions first.
constexpr size_t readHandActionLimit = 24;

const std::string readHandNotInHistory = "That hand is not in the imported history.";
const std::string readLearningUnavailable = "Academy progress is unavailable right now.";

using ReadArguments = OxaJSONValue::Object;

// The result points into `arguments` and is valid only as long as they are. Null, as for an absent
// key, means to the callers that the argument was not given.
const std::string* readStringArgument(const ReadArguments& arguments, const std::string& key) {
    const auto found = arguments.find(key);
    return found == arguments.end() ? nullptr : found->second.stringValue();
}

std::optional<int64_t> readIntegerArgument(const ReadArguments& arguments, const std::string& key) {
    const auto found = arguments.find(key);
    return found == arguments.end() ? std::nullopt : found->second.intValue();
}

const char* readFormatWord(GameFormat format) { return format == GameFormat::tournament ? "tournament" : "cash"; }

// The stored word in capitals: "BTN" … "CO" as stored, and "UNKNOWN".
std::string readPositionWord(Position position) {
    std::string word(rawValue(position));
    // Changes only the ASCII letters a to z, so the result does not depend on the locale.
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
    return word;
}

OxaJSONValue readCardTexts(const std::vector<Card>& cards) {
    OxaJSONValue::Array texts;
    for (const Card& card : cards) texts.emplace_back(card.displayText());
    return OxaJSONValue(std::move(texts));
}

// An amount in the hand's big blinds to one decimal; null without a positive big blind.
OxaJSONValue readAmountInBigBlinds(double amount, double bigBlind) {
    // Written as a negated comparison so that a NaN blind also ends as null; `bigBlind <= 0` would
    // let it through. An amount of 15 with a big blind of 2 gives 7.5.
    if (!(bigBlind > 0)) return OxaJSONValue();
    return OxaAppSummaries::roundedNumber(amount / bigBlind, 1);
}

OxaJSONValue readOptionalAmountInBigBlinds(const std::optional<double>& amount, double bigBlind) {
    // An action without an amount stays null instead of turning into 0, which would read as a real
    // bet size.
    return amount ? readAmountInBigBlinds(*amount, bigBlind) : OxaJSONValue();
}

std::string readInternetDateTime(Date date) {
    const CivilDateTime civil = civilFromDate(date);
    // Pads each field with zeros, so month 3 and hour 7 come out as 03 and 07.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", civil.year, civil.month, civil.day, civil.hour,
                       civil.minute, civil.second);
}

LeakFocusRanking::SpecLookup readSpecLookup(const LeakCatalogService& catalog) {
    // Holds the catalog by reference, so the lookup must not outlive it; the callers here use it
    // up within a single call.
    return [&catalog](const std::string& leakId) { return catalog.spec(leakId); };
}

std::optional<DrillAvailability> readSnapshotAvailability(const DashboardSnapshot* snapshot, const std::string& leakId) {
    return RouteFactsBuilder::drillAvailability(snapshot, leakId);
}

// The active scope, else the resolver's for no hero; a format word of "cash" or "tournament"
// (any letter case) sets the format.
std::optional<AnalysisScope> readCurrentScope(const OxaReadToolSources& sources, const OxaReadToolState& state,
                                          const std::string* format) {
    // A copy, so setting the format below leaves the state's own scope as it was.
    std::optional<AnalysisScope> scope = state.activeScope;
    if (!scope && sources.scopeResolver) {
        try {
            scope = sources.scopeResolver->resolveScope(std::nullopt);
        } catch (const std::exception&) {
            // A resolver that throws counts as no scope, and the caller decides what that means:
            // the stats refuse, while the leaks answer with an empty list.
            scope.reset();
        }
    }
    if (!scope || !format) return scope;
    // "Cash" becomes "cash" and sets the format; a word that is neither of the two leaves the
    // scope's own format in place.
    const std::string word = text::lowercased(*format);
    if (word == "cash") scope->gameFormat = GameFormat::cash;
    if (word == "tournament") scope->gameFormat = GameFormat::tournament;
    return scope;
}

// Looks the hand up in the active scope, picks one of its actions as the decision and describes it
// with the actions that led there. The decision is the requested index if it names an action, else
// the first stored leak spot of this hand, else the hero's first action. Unlike the stats, it has
// no fallback through the scope resolver, so without an active scope the hand counts as not found.
OxaToolReadResult readEvidenceHand(const ReadArguments& arguments, const OxaReadToolSources& sources,
                                   const OxaReadToolState& state) {
    const std::string* handText = readStringArgument(arguments, "handID");
    // Both spellings of an argument are accepted; the first one wins when both are given.
    if (!handText) handText = readStringArgument(arguments, "hand_id");
    std::optional<int64_t> requestedIndex = readIntegerArgument(arguments, "decisionPointIndex");
    if (!requestedIndex) requestedIndex = readIntegerArgument(arguments, "decision_point_index");
    const std::optional<Uuid> handID = handText ? Uuid::parse(*handText) : std::nullopt;
    // A missing or malformed ID, a missing scope, a failed read and an unknown hand all get the
    // same sentence.
    if (!handID || !state.activeScope) return OxaToolReadResult::failed(readHandNotInHistory);
    const AnalysisScope& scope = *state.activeScope;

    std::vector<ParsedHand> hands;
    try {
        hands = sources.hands->fetchHandsWithIDs({*handID}, HandAnalysisQuery{scope});
    } catch (const std::exception&) {
        return OxaToolReadResult::failed(readHandNotInHistory);
    }
    if (hands.empty()) return OxaToolReadResult::failed(readHandNotInHistory);
    const ParsedHand& hand = hands.front();

    std::vector<Leak> leaks;
    try {
        leaks = sources.leaks->fetchLeaks(scope);
    } catch (const std::exception&) {
        // The leaks only add detail, so a failed read still leaves the hand itself to be
        // described.
        leaks.clear();
    }
    // One pair for each spot that resolves, so a leak with two spots in this hand gives two. The
    // pointers refer into `leaks`, which must not change until the answer is built.
    std::vector<std::pair<const Leak*, LeakDecisionSpot>> pairs;
    for (const Leak& leak : leaks)
        for (const LeakEvidenceSpot& spot : leak.evidenceSpots.storage())
            if (spot.handId == hand.id)
                if (auto decision = LeakDecisionSpotResolver::resolve(hand, spot))
                    pairs.emplace_back(&leak, std::move(*decision));

    // Signed, so that a negative requested index compares correctly against it.
    const auto actionCount = static_cast<int64_t>(hand.actions.size());
    std::optional<int64_t> decisionIndex;
    // With 12 actions, 0 to 11 are accepted. A request for 12 or -1 is not refused: the choice
    // falls to the first pair, then to the hero's first action, and stays empty if the hero never
    // acted.
    if (requestedIndex && *requestedIndex >= 0 && *requestedIndex < actionCount)
        decisionIndex = requestedIndex;
    else if (!pairs.empty())
        decisionIndex = pairs.front().second.decisionPointIndex;
    else
        for (int64_t i = 0; i < actionCount && !decisionIndex; ++i)
            if (hand.actions[static_cast<size_t>(i)].isHero) decisionIndex = i;

    const double bigBlind = hand.blinds.big;
    OxaJSONValue::Array leakNames;
    for (const auto& [leak, decision] : pairs) leakNames.emplace_back(sources.leakCatalog->displayName(leak->leakId));
    // These fields need no decision, so they are returned even when none can be named. Unknown
    // hero cards give an empty list, not null.
    OxaJSONValue::Object answer{
        {"handID", hand.id.string()},
        {"handNumber", hand.handNumber},
        {"site", hand.site},
        {"format", readFormatWord(hand.gameFormat)},
        {"blinds", OxaJSONValue::object({{"small", OxaAppSummaries::roundedNumber(hand.blinds.small, 2)},
                                         {"big", OxaAppSummaries::roundedNumber(hand.blinds.big, 2)}})},
        {"playedAt", readInternetDateTime(hand.timestamp)},
        {"heroPosition", readPositionWord(hand.heroPosition)},
        {"heroCards", readCardTexts(highCardFirst(hand.heroHoleCards.value_or(std::vector<Card>{})))},
        {"heroResultBB", readAmountInBigBlinds(hand.heroResult, bigBlind)},
        {"leaks", OxaJSONValue(std::move(leakNames))},
    };
    // A decision index from the pairs may lie past the actions when the spot was stored against
    // another copy of the hand; such an index names no action.
    if (!decisionIndex || *decisionIndex < 0 || *decisionIndex >= actionCount) return OxaToolReadResult::ok(answer);

    // The check above leaves only 0 up to the last action, so the cast and the indexing stay in
    // range.
    const auto index = static_cast<size_t>(*decisionIndex);
    const HandAction& action = hand.actions[index];
    // Searched by index rather than taken from the first pair, so a requested index that falls on
    // a stored spot also gets that spot's details. Points into `pairs`; the first match wins.
    const LeakDecisionSpot* matching = nullptr;
    for (const auto& [leak, decision] : pairs)
        if (decision.decisionPointIndex == *decisionIndex) {
            matching = &decision;
            break;
        }
    std::vector<Card> board;
    if (matching) {
        board = matching->evidenceSpot.boardCards;
    } else {
        // Without a spot, the board is limited to what was dealt by the action's street, so cards
        // that came later are not shown as if they were known. A street not named below keeps all
        // five. The stored board may be shorter: a turn action with three stored cards shows
        // min(4, 3) = 3.
        size_t shown = 5;
        if (action.street == Street::preflop) shown = 0;
        if (action.street == Street::flop) shown = 3;
        if (action.street == Street::turn) shown = 4;
        board.assign(hand.board.begin(), hand.board.begin() + static_cast<std::ptrdiff_t>(std::min(shown, hand.board.size())));
    }
    OxaJSONValue::Object decision{{"index", *decisionIndex},
                                  {"street", rawValue(action.street)},
                                  {"heroAction", rawValue(action.type)},
                                  {"amountBB", readOptionalAmountInBigBlinds(action.amount, bigBlind)},
                                  {"board", readCardTexts(board)}};
    // These keys come only from a stored spot and are left out, not set to null, when there is
    // none.
    if (matching) {
        decision["villainAction"] = matching->pressureSummary();
        decision["context"] = matching->situationSummary();
        if (const auto pot = matching->evidenceSpot.potBeforeDecisionBB)
            decision["potBeforeDecisionBB"] = OxaAppSummaries::roundedNumber(*pot, 1);
    }
    answer["decision"] = OxaJSONValue(std::move(decision));

    OxaJSONValue::Array actions;
    // Compared before subtracting, because the unsigned difference would wrap around for an early
    // decision. Index 30 gives 31 - 24 = 7, so actions 7 to 30 are listed, 24 in all; index 5
    // starts at 0.
    const size_t first = index + 1 > readHandActionLimit ? index + 1 - readHandActionLimit : 0;
    for (size_t i = first; i <= index; ++i) {
        const HandAction& step = hand.actions[i];
        // The last row is the decision itself; what happened after it is not listed. The hero
        // appears as "you", not by name.
        actions.push_back(OxaJSONValue::object({{"street", rawValue(step.street)},
                                                {"player", step.isHero ? std::string("you") : step.playerName},
                                                {"action", rawValue(step.type)},
                                                {"amountBB", readOptionalAmountInBigBlinds(step.amount, bigBlind)}}));
    }
    answer["actions"] = OxaJSONValue(std::move(actions));
    return OxaToolReadResult::ok(answer);
}

// The hero's statistics of the scope: summed from the stored per-hand facts when the account
// keeps them (the same sums, in the same newest-first order), else from the parsed hands.
PlayerStats readScopeStatistics(const OxaReadToolSources& sources, const AnalysisScope& scope) {
    if (sources.handFacts) {
        const std::shared_ptr<const ScopeHandFacts> facts = sources.handFacts->facts(scope);
        // The total builds up over the batches, so it is finished only after the whole read has
        // returned.
        StatsService::StatsSum sum;
        facts->readNewestFirst(ScopeHandFacts::Part::light, [&sum](std::vector<HandFacts>& batch, size_t) {
            for (const HandFacts& hand : batch) sum.add(hand.stats);
        });
        return sum.finish(scope.heroUsername);
    }
    return StatsService::calculateStats(scope.heroUsername, sources.hands->fetchHands(HandAnalysisQuery{scope}));
}

OxaToolReadResult readStats(const ReadArguments& arguments, const OxaReadToolSources& sources,
                            const OxaReadToolState& state) {
    // The scope may come from the resolver, so stats can be read before a scope is active.
    const std::optional<AnalysisScope> scope = readCurrentScope(sources, state, readStringArgument(arguments, "format"));
    if (!scope) return OxaToolReadResult::failed("Add a poker account before reading stats.");
    PlayerStats stats;
    try {
        stats = readScopeStatistics(sources, *scope);
    } catch (const std::exception&) {
        return OxaToolReadResult::failed("OXAPoker could not compute stats for that format.");
    }
    const char* format = readFormatWord(scope->gameFormat);
    // Without hands the rates would mean nothing, so the answer names the format and the hero
    // instead of returning a table of zeros.
    if (stats.handsPlayed < 1)
        return OxaToolReadResult::failed(
            fmt::format("There are no imported {} hands for {} yet.", format, scope->heroUsername));

    std::vector<PositionStats> positions;
    for (const auto& [position, row] : stats.statsByPosition) positions.push_back(row);
    // Most-played positions come first, so the row limit drops those with the fewest hands. The
    // stable sort keeps equal counts in the order of the source map.
    std::stable_sort(positions.begin(), positions.end(),
                     [](const PositionStats& a, const PositionStats& b) { return a.handsPlayed > b.handsPlayed; });
    OxaJSONValue::Array byPosition;
    for (size_t i = 0; i < positions.size() && i < readPositionRowLimit; ++i) {
        const PositionStats& row = positions[i];
        byPosition.push_back(OxaJSONValue::object({{"position", readPositionWord(row.position)},
                                                   {"hands", row.handsPlayed},
                                                   {"vpip", OxaAppSummaries::roundedNumber(row.vpip, 1)},
                                                   {"pfr", OxaAppSummaries::roundedNumber(row.pfr, 1)},
                                                   {"bb100", OxaAppSummaries::roundedNumber(row.bb100, 1)}}));
    }
    using OxaAppSummaries::roundedNumber;
    return OxaToolReadResult::ok(OxaJSONValue::object({
        {"format", format},
        {"handsPlayed", stats.handsPlayed},
        {"vpip", roundedNumber(stats.vpip, 1)},
        {"pfr", roundedNumber(stats.pfr, 1)},
        {"threeBet", roundedNumber(stats.threeBet, 1)},
        {"foldToThreeBet", roundedNumber(stats.foldTo3Bet, 1)},
        {"aggression", roundedNumber(stats.aggression, 2)},
        {"cbet", roundedNumber(stats.cbet, 1)},
        {"foldToCbet", roundedNumber(stats.foldToCbet, 1)},
        {"wtsd", roundedNumber(stats.wtsd, 1)},
        {"wmsd", roundedNumber(stats.wmsd, 1)},
        {"bb100", roundedNumber(stats.bb100, 1)},
        {"totalProfit", roundedNumber(stats.totalProfit, 2)},
        {"byPosition", OxaJSONValue(std::move(byPosition))},
    }));
}

// Uses the dashboard's ranking when a snapshot is loaded, so both show the same priorities;
// otherwise it ranks the stored active leaks itself. With neither a snapshot nor a scope the
// answer is still a success, with a count of 0 and no rows.
OxaToolReadResult readLeaks(const OxaReadToolSources& sources, const OxaReadToolState& state) {
    const DashboardSnapshot* snapshot = state.dashboardSnapshot.get();
    std::vector<PrioritizedLeak> prioritized;
    if (snapshot) {
        prioritized = snapshot->prioritizedLeaks();
    } else if (const auto scope = readCurrentScope(sources, state, nullptr)) {
        std::vector<Leak> active;
        try {
            active = sources.leaks->fetchActiveLeaks(*scope);
        } catch (const std::exception&) {
            active.clear();
        }
        // Without a snapshot the ranking is given an empty training state, so no training progress
        // enters into it.
        prioritized = sources.leakPrioritizer->prioritize(active, std::nullopt, TrainingState{});
    }
    const LeakCatalogService& catalog = *sources.leakCatalog;
    // The count in the answer is taken from the full prioritized list, not from these candidates:
    // with 11 prioritized leaks it says 11 while at most 8 rows follow.
    const std::vector<PrioritizedLeak> ordered = LeakFocusRanking::focusCandidates(prioritized, readSpecLookup(catalog));
    OxaJSONValue::Array items;
    for (size_t i = 0; i < ordered.size() && i < readLeakRowLimit; ++i) {
        const Leak& leak = ordered[i].leak;
        items.push_back(OxaAppSummaries::leakItem(leak, catalog, readSnapshotAvailability(snapshot, leak.leakId)));
    }
    // Stays null when the ranking came from the repository, or when the snapshot itself names no
    // format.
    OxaJSONValue format;
    if (snapshot && snapshot->gameFormat) format = readFormatWord(*snapshot->gameFormat);
    return OxaToolReadResult::ok(OxaJSONValue::object({{"format", format},
                                                       {"activeLeakCount", static_cast<int64_t>(prioritized.size())},
                                                       {"leaks", OxaJSONValue(std::move(items))}}));
}

OxaToolReadResult readProfile(const OxaReadToolSources& sources, const OxaReadToolState& state) {
    // A missing scope is passed on rather than refused here; the summary decides whether there is
    // anything to show.
    const auto summary = OxaAppSummaries::profileSummary(readCurrentScope(sources, state, nullptr), *sources.playerProfiles);
    if (!summary) return OxaToolReadResult::failed("My Profile has nothing to show yet. Import hands first.");
    return OxaToolReadResult::ok(*summary);
}

// Works from the captured state alone and reads no repository. A missing academy and an empty
// summary get the same sentence.
OxaToolReadResult readLearning(const OxaReadToolState& state) {
    if (!state.academy) return OxaToolReadResult::failed(readLearningUnavailable);
    const auto summary =
        OxaAppSummaries::learningSummary(*state.academy, state.academyAccess, state.includeMissedConcepts);
    if (!summary) return OxaToolReadResult::failed(readLearningUnavailable);
    return OxaToolReadResult::ok(*summary);
}

OxaToolReadResult readPracticeCatalog(const OxaReadToolSources& sources, const OxaReadToolState& state) {
    OxaJSONValue::Array opponents;
    for (PlayPersona persona : allPlayPersonas)
        opponents.push_back(OxaJSONValue::object(
            {{"id", rawValue(persona)}, {"title", title(persona)}, {"summary", styleLine(persona)}}));
    OxaJSONValue::Object answer{{"opponents", OxaJSONValue(std::move(opponents))}};
    // The opponents are listed in any case; the focus key appears only when a snapshot is loaded
    // and the policy finds a trainable leak in it.
    if (state.dashboardSnapshot)
        if (const auto focus = PlayLeakFocusPolicy::resolve(state.dashboardSnapshot->prioritizedLeaks(), *sources.leakCatalog))
            answer["focus"] = OxaJSONValue::object({{"leakID", focus->trainableLeakID},
                                                    {"leakName", sources.leakCatalog->displayName(focus->trainableLeakID)},
                                                    {"opponentID", rawValue(focus->persona)}});
    return OxaToolReadResult::ok(OxaJSONValue(std::move(answer)));
}

// Scores each memory by how many of the query's terms occur in its content, key or category title,
// and returns the best matches. A query without terms is not an error: every score is then 0, none
// is filtered out, and the most recently updated memories are returned.
OxaToolReadResult searchMemory(const ReadArguments& arguments, const OxaReadToolSources& sources,
                               const OxaReadToolState& state) {
    if (!state.activeScope) return OxaToolReadResult::failed("Add a poker account before searching memory.");
    const AnalysisScope& scope = *state.activeScope;
    const std::string* queryText = readStringArgument(arguments, "query");
    const std::string query = queryText ? *queryText : std::string();

    std::vector<UserMemory> memories;
    try {
        // A scope tied to a poker identity searches by the whole scope; one without it can only go
        // by the hero's name.
        memories = scope.pokerIdentityID ? sources.memories->activeMemoriesForScope(scope, std::nullopt)
                                         : sources.memories->activeMemoriesForHero(scope.heroUsername);
    } catch (const std::exception&) {
        // A failed read looks like an empty memory: the answer succeeds with no matches.
        memories.clear();
    }
    const std::vector<std::string> terms = OxaTermOverlap::terms(query);
    struct Scored {
        // Points into `memories`, which stays unchanged once scoring begins.
        const UserMemory* memory;
        int64_t score;
    };
    std::vector<Scored> scored;
    for (const UserMemory& memory : memories) {
        const std::string searchText = text::lowercased(memory.content + " " + memory.key.value_or("") + " " +
                                                        std::string(displayTitle(memory.category)));
        int64_t score = 0;
        // Matches substrings and counts a term once however often it occurs: for the terms "fold"
        // and "river", a memory saying "folds too much on the river" scores 2.
        for (const std::string& term : terms)
            if (searchText.find(term) != std::string::npos) ++score;
        if (!terms.empty() && score < 1) continue;
        scored.push_back({&memory, score});
    }
    // Among equal scores the more recently updated memory comes first, which also settles the
    // whole order when the query has no terms.
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
        if (a.score != b.score) return a.score > b.score;
        return a.memory->updatedAt > b.memory->updatedAt;
    });
    OxaJSONValue::Array matches;
    for (size_t i = 0; i < scored.size() && i < readMemoryMatchLimit; ++i) {
        const UserMemory& memory = *scored[i].memory;
        OxaJSONValue::Object match{{"id", memory.id.string()},
                                   {"category", rawValue(memory.category)},
                                   {"content", memory.content},
                                   {"confidence", OxaAppSummaries::roundedNumber(memory.confidence, 2)},
                                   {"source", rawValue(memory.provenance.source)},
                                   {"score", scored[i].score}};
        // The key is left out, not null, for a memory that has none.
        if (memory.key) match["key"] = *memory.key;
        matches.emplace_back(std::move(match));
    }
    return OxaToolReadResult::ok(OxaJSONValue::object({{"query", query}, {"matches", OxaJSONValue(std::move(matches))}}));
}

} // namespace

// Shows the body of the first article section containing one of the terms, so the reader sees why
// the topic matched. When the terms occur only in titles or in the summary, the summary stays. The
// search runs on a lowercased copy, so the terms must be lowercase, but the excerpt keeps its
// original letter case.
std::string OxaAppReadTools::helpExcerpt(const HelpTopic& topic, const std::vector<std::string>& terms) {
    std::string excerpt = topic.summary;
    for (const HelpArticleSection& section : topic.articleSections) {
        const std::string body = text::lowercased(section.body);
        if (std::any_of(terms.begin(), terms.end(),
                        [&](const std::string& term) { return body.find(term) != std::string::npos; })) {
            excerpt = section.body;
            break;
        }
    }
    excerpt = text::trimWhitespaceNewlines(excerpt);
    // Counted after trimming, so surrounding blank space does not use up the limit.
    if (text::graphemeCount(excerpt) <= readHelpExcerptLength) return excerpt;
    // Cutting by graphemes keeps an accented letter or emoji whole. The ellipsis comes on top of
    // the limit: a 200-grapheme text whose 180th is a space ends as 179 graphemes and the
    // ellipsis.
    std::string cut = text::graphemePrefix(excerpt, readHelpExcerptLength);
    while (!cut.empty() && (cut.back() == ' ' || cut.back() == '\t')) cut.pop_back();
    return cut + "\u2026";
}

namespace {

OxaToolReadResult searchHelp(const ReadArguments& arguments, const OxaReadToolSources& sources) {
    const std::string* queryText = readStringArgument(arguments, "query");
    const std::string query = queryText ? *queryText : std::string();
    const std::vector<std::string> terms = OxaTermOverlap::terms(query);
    // Unlike the memory search, a missing query or one that yields no terms is refused, since
    // there would be nothing to rank the topics by.
    if (terms.empty()) return OxaToolReadResult::failed("Say what to look for in Help.");
    if (!sources.helpCatalog) return OxaToolReadResult::failed("The Help Center is unavailable right now.");

    struct Candidate {
        // A copy, so a candidate does not depend on the catalog's sections once the loop has
        // ended.
        HelpTopic topic;
        std::string section;
        int64_t score;
    };
    std::vector<Candidate> candidates;
    for (const HelpSection& section : sources.helpCatalog->sections())
        for (const HelpTopic& topic : section.topics) {
            std::vector<std::string> articleTexts;
            for (const HelpArticleSection& article : topic.articleSections) {
                articleTexts.push_back(article.title);
                articleTexts.push_back(article.body);
            }
            // A match in the title weighs more than one in the summary, and that more than one in
            // the article. Overlaps of 1, 2 and 0 give 3 + 4 + 0 = 7; a topic with a total of 0 is
            // left out.
            const int64_t score = 3 * OxaTermOverlap::score(terms, {topic.title}) +
                                  2 * OxaTermOverlap::score(terms, {topic.summary}) +
                                  OxaTermOverlap::score(terms, articleTexts);
            if (score > 0) candidates.push_back({topic, section.title, score});
        }
    // Topics with equal scores keep the order of the Help catalog.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    OxaJSONValue::Array topics;
    for (size_t i = 0; i < candidates.size() && i < readHelpTopicLimit; ++i) {
        const Candidate& candidate = candidates[i];
        topics.push_back(OxaJSONValue::object({{"id", candidate.topic.id.rawValue},
                                               {"title", candidate.topic.title},
                                               {"section", candidate.section},
                                               {"excerpt", OxaAppReadTools::helpExcerpt(candidate.topic, terms)},
                                               {"score", candidate.score}}));
    }
    return OxaToolReadResult::ok(OxaJSONValue::object({{"query", query}, {"topics", OxaJSONValue(std::move(topics))}}));
}

// Needs the loaded snapshot, because the focus plan comes from it; there is no fallback to the
// repository as there is for the leaks.
OxaToolReadResult getPriorityFocus(const OxaReadToolSources& sources, const OxaReadToolState& state) {
    const DashboardSnapshot* snapshot = state.dashboardSnapshot.get();
    if (!snapshot) return OxaToolReadResult::failed("The analysis has not loaded yet. Open Dashboard first.");
    const LeakCatalogService& catalog = *sources.leakCatalog;
    const PlayerFocusPlanPresentation presentation = PlayerFocusPlanPresenter{catalog}.present(snapshot->focusPlan, readFocusLimit);
    OxaJSONValue::Array items;
    for (const PlayerFocusPresentationItem& item : presentation.items) {
        OxaJSONValue::Array bullets;
        // Takes the leading bullets in the presenter's order; a shorter list is used whole.
        for (size_t i = 0; i < item.bullets.size() && i < readFocusLineLimit; ++i) bullets.emplace_back(item.bullets[i]);
        items.push_back(OxaJSONValue::object({{"leakID", item.leakId},
                                              {"title", item.title},
                                              {"status", item.statusLabel},
                                              {"rationale", item.rationale},
                                              {"bullets", OxaJSONValue(std::move(bullets))}}));
    }
    OxaJSONValue::Array advice;
    for (size_t i = 0; i < presentation.nextAdvice.size() && i < readFocusLineLimit; ++i)
        advice.emplace_back(presentation.nextAdvice[i]);
    OxaJSONValue::Object answer{{"items", OxaJSONValue(std::move(items))}, {"nextAdvice", OxaJSONValue(std::move(advice))}};
    // Chosen from the snapshot's leaks, separately from the plan's items, so it can be present
    // when the plan is empty. The key is missing when no leak qualifies.
    if (const auto primary = LeakFocusRanking::primaryFocusLeak(snapshot->prioritizedLeaks(), readSpecLookup(catalog)))
        answer["priorityLeak"] = OxaAppSummaries::leakItem(*primary, catalog, readSnapshotAvailability(snapshot, primary->leakId));
    return OxaToolReadResult::ok(OxaJSONValue(std::move(answer)));
}

// Only a success is cut to the budget; a failure passes through unchanged, as it holds just a
// sentence.
OxaToolReadResult readWithinBudget(OxaToolReadResult result) {
    if (auto* ok = std::get_if<OxaToolReadResult::Ok>(&result.value))
        ok->value = OxaReadResultBudget::apply(std::move(ok->value), OxaReadResultBudget::readToolBudget);
    return result;
}

OxaToolReadResult readUnknownTool(const std::string& name) {
    return OxaToolReadResult::failed("OXAPoker does not have a read tool called " + name + ".");
}

} // namespace

// Gathers what the readers need before the work leaves the caller. A source function that is not
// set is skipped, leaving its field at the default, which the readers treat as not available.
OxaReadToolState OxaAppReadTools::currentState(const OxaScreenReading* layer) const {
    OxaReadToolState state;
    if (sources_.activeScope) state.activeScope = sources_.activeScope();
    if (sources_.dashboardSnapshot) state.dashboardSnapshot = sources_.dashboardSnapshot();
    if (sources_.academy) state.academy = sources_.academy();
    if (sources_.academyAccess) state.academyAccess = sources_.academyAccess();
    // Missed concepts are withheld only while the layer reports a delivery-only activity; without
    // a layer they are included.
    state.includeMissedConcepts = !layer || !layer->isDeliveryOnlyActivity();
    return state;
}

// Touches no member and no screen, so it can run on the pool with just the values passed in. Names
// must match exactly. The screen tool is missing here because it needs the layer, so asking for it
// through this method gives the unknown-tool answer.
OxaToolReadResult OxaAppReadTools::runReadTool(const std::string& name, const OxaJSONValue::Object& arguments,
                                               const OxaReadToolSources& sources, const OxaReadToolState& state) {
    if (name == "read_evidence_hand") return readWithinBudget(readEvidenceHand(arguments, sources, state));
    if (name == "read_stats") return readWithinBudget(readStats(arguments, sources, state));
    if (name == "read_leaks") return readWithinBudget(readLeaks(sources, state));
    if (name == "read_profile") return readWithinBudget(readProfile(sources, state));
    if (name == "read_learning") return readWithinBudget(readLearning(state));
    if (name == "read_practice_catalog") return readWithinBudget(readPracticeCatalog(sources, state));
    if (name == "search_memory") return readWithinBudget(searchMemory(arguments, sources, state));
    if (name == "search_help") return readWithinBudget(searchHelp(arguments, sources));
    if (name == "get_priority_focus") return readWithinBudget(getPriorityFocus(sources, state));
    return readUnknownTool(name);
}

namespace {
// Wraps a finished result as a task, so the dispatcher returns the same type whether or not it
// goes to the pool.
QCoro::Task<OxaToolReadResult> readyReadResult(OxaToolReadResult result) { co_return result; }
} // namespace

// Not a coroutine: the work and what it owns go straight to the pool, so nothing of it lives
// in a coroutine frame across the suspension.
QCoro::Task<OxaToolReadResult> OxaAppReadTools::dispatchReadTool(std::string name, OxaJSONValue::Object arguments,
                                                                 OxaScreenReading* layer) const {
    // Answered on the calling thread, because it reads the layer, which is not handed to the
    // background job.
    if (name == "read_screen") {
        if (!layer) return readyReadResult(OxaToolReadResult::failed("The screen is not ready."));
        return readyReadResult(readWithinBudget(OxaToolReadResult::ok(layer->readScreen())));
    }
    // The job owns copies of all it uses, so neither this object nor the layer has to outlive it.
    // The state is captured here, before the job is handed over, so every part of one answer rests
    // on the same snapshot even if the dashboard reloads meanwhile.
    return runInBackground([name = std::move(name), arguments = std::move(arguments), sources = sources_,
                            state = currentState(layer)] { return runReadTool(name, arguments, sources, state); });
}

} // namespace oxa
