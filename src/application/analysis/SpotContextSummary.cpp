/*
 * Reduces spot contexts to the most frequent value of each tag. A SpotContextTally holds one list
 * of value counts per tag beside the number of contexts; single contexts or whole tallies are
 * added to it, and its summary picks each tag's winner from those lists. The `dominant` overloads
 * count plain values the same way, so one tie rule covers both paths. A tally can pass through
 * JSON and be added to afterwards, while a finished summary is only compared or put into words.
 */
#include "application/analysis/SpotContextSummary.h"

#include "support/Json.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <utility>

namespace oxa {
namespace {

// These overloads give `dominantOfCounts` its tie-break key: ties are settled by the raw value's
// text, not by the order of the enumerators. A further tag type needs an overload here before it
// can be counted and ranked.
std::string_view description(PotTypeTag tag) { return rawValue(tag); }
std::string_view description(TableShapeTag tag) { return rawValue(tag); }
std::string_view description(HeroRoleTag tag) { return rawValue(tag); }
std::string_view description(PositionRoleTag tag) { return rawValue(tag); }
std::string_view description(PressureTag tag) { return rawValue(tag); }
std::string_view description(BetSizeBucket tag) { return rawValue(tag); }
std::string_view description(AggressionRoleTag tag) { return rawValue(tag); }
std::string_view description(SPRBucket tag) { return rawValue(tag); }
std::string_view description(StackDepthBucket tag) { return rawValue(tag); }
std::string_view description(TournamentStackBucket tag) { return rawValue(tag); }
// Tuples compare element by element, so pairing decides only between textures of equal wetness,
// and connectivity comes last.
auto description(const BoardTexture& texture) {
    return std::make_tuple(rawValue(texture.wetness), rawValue(texture.pairing), rawValue(texture.suitTexture),
                           rawValue(texture.highCard), rawValue(texture.connectivity));
}

// The most frequent value of counts in first-seen order; a handful at most, so a linear search
// is enough. Equal counts go to the smaller description, so the order does not matter.
template <typename Value>
std::optional<Value> dominantOfCounts(const std::vector<std::pair<Value, int64_t>>& counts) {
    if (counts.empty()) return std::nullopt;
    // The comparator puts the larger count first, so the "minimum" is the most frequent value.
    // With (A, 3), (C, 5), (B, 5), C beats A on count, then B beats C because its description is
    // smaller.
    const auto best = std::min_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second > b.second;
        return description(a.first) < description(b.first);
    });
    return best->first;
}

// A new value goes to the end and a known one keeps its place. That first-met order is part of a
// tally's equality and of its JSON text, so sorting here would change both.
template <typename Value>
void count(std::vector<std::pair<Value, int64_t>>& counts, const Value& value, int64_t times = 1) {
    auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& entry) { return entry.first == value; });
    if (it == counts.end()) counts.emplace_back(value, times);
    else it->second += times;
}
// A missing value is not counted, so a tag's counts can add up to less than the number of
// contexts.
template <typename Value> void count(std::vector<std::pair<Value, int64_t>>& counts, const std::optional<Value>& value) {
    if (value) count(counts, *value);
}

template <typename Value>
std::optional<Value> dominantOf(const std::vector<Value>& values) {
    std::vector<std::pair<Value, int64_t>> counts;
    for (const Value& value : values) count(counts, value);
    return dominantOfCounts(counts);
}

// Each count becomes a pair such as ["x", 3], in list order, so that reading the text back
// restores the order too.
template <typename Value> Json countsJson(const std::vector<std::pair<Value, int64_t>>& counts) {
    Json list = Json::array();
    for (const auto& [value, times] : counts) list.push_back(Json::array({Json(value), times}));
    return list;
}

// Counts of distinct values, each above 0 and none above `most`.
template <typename Value>
void countsFromJson(const Json& document, const char* key, int64_t most, std::vector<std::pair<Value, int64_t>>& counts) {
    // A missing key throws, as do the checks below; `fromText` turns it into nullopt.
    for (const Json& entry : document.at(key)) {
        if (!entry.is_array() || entry.size() != 2) throw std::invalid_argument("not a count");
        const auto value = entry.at(0).get<Value>();
        const auto times = entry.at(1).get<int64_t>();
        // One context adds at most 1 to a value, so no count can exceed the number of contexts:
        // with 3 contexts, 1 to 3 pass while 0 and 4 are refused.
        if (times < 1 || times > most) throw std::invalid_argument("a count out of range");
        // `count` adds to the first match only, and the ranking compares entries one by one. If A
        // stood twice with 2 each, B with 3 would win although A has 4.
        if (std::any_of(counts.begin(), counts.end(), [&](const auto& kept) { return kept.first == value; }))
            throw std::invalid_argument("a value counted twice");
        counts.emplace_back(value, times);
    }
}

} // namespace

void SpotContextTally::add(const SpotContext& context) {
    // Counted even when the context lacks some tags. A new tag has to be added here, in the merge,
    // in `summary`, and in both JSON directions, or it is lost on one of those paths.
    ++contexts_;
    count(potType_, context.potType);
    count(tableShape_, context.tableShape);
    count(heroRole_, context.heroRole);
    count(positionRole_, context.positionRole);
    count(pressure_, context.pressure);
    count(betSizeBucket_, context.betSizeBucket);
    count(boardTexture_, context.boardTexture);
    count(aggressionRole_, context.aggressionRole);
    count(sprBucket_, context.sprBucket);
    count(effectiveStackBucket_, context.effectiveStackBucket);
    count(tournamentStackBucket_, context.tournamentStackBucket);
}

void SpotContextTally::add(const SpotContextTally& other) {
    // Values new to this tally are appended in the other's order, which gives the same lists as
    // adding its contexts singly after these. Adding a tally to itself doubles it: every value is
    // found, so no list grows while it is being walked.
    const auto merge = [](auto& into, const auto& from) {
        for (const auto& [value, times] : from) count(into, value, times);
    };
    contexts_ += other.contexts_;
    merge(potType_, other.potType_);
    merge(tableShape_, other.tableShape_);
    merge(heroRole_, other.heroRole_);
    merge(positionRole_, other.positionRole_);
    merge(pressure_, other.pressure_);
    merge(betSizeBucket_, other.betSizeBucket_);
    merge(boardTexture_, other.boardTexture_);
    merge(aggressionRole_, other.aggressionRole_);
    merge(sprBucket_, other.sprBucket_);
    merge(effectiveStackBucket_, other.effectiveStackBucket_);
    merge(tournamentStackBucket_, other.tournamentStackBucket_);
}

std::optional<SpotContextSummary> SpotContextTally::summary() const {
    if (contexts_ == 0) return std::nullopt;
    SpotContextSummary summary;
    summary.sampleSize = contexts_;
    // Each tag is decided on its own, so the winners together may describe a situation that no
    // single context had. A tag without counts stays nullopt.
    summary.dominantPotType = dominantOfCounts(potType_);
    summary.dominantTableShape = dominantOfCounts(tableShape_);
    summary.dominantHeroRole = dominantOfCounts(heroRole_);
    summary.dominantPositionRole = dominantOfCounts(positionRole_);
    summary.dominantPressure = dominantOfCounts(pressure_);
    summary.dominantBetSizeBucket = dominantOfCounts(betSizeBucket_);
    summary.dominantBoardTexture = dominantOfCounts(boardTexture_);
    summary.dominantAggressionRole = dominantOfCounts(aggressionRole_);
    summary.dominantSPRBucket = dominantOfCounts(sprBucket_);
    summary.dominantEffectiveStackBucket = dominantOfCounts(effectiveStackBucket_);
    summary.dominantTournamentStackBucket = dominantOfCounts(tournamentStackBucket_);
    return summary;
}

std::string SpotContextTally::text() const {
    Json document = Json::object();
    // Stored separately because the counts cannot give it back when contexts lack tags. The keys
    // must match those in `fromText`; renaming one makes texts written earlier unreadable.
    document["contexts"] = contexts_;
    document["potType"] = countsJson(potType_);
    document["tableShape"] = countsJson(tableShape_);
    document["heroRole"] = countsJson(heroRole_);
    document["positionRole"] = countsJson(positionRole_);
    document["pressure"] = countsJson(pressure_);
    document["betSizeBucket"] = countsJson(betSizeBucket_);
    document["boardTexture"] = countsJson(boardTexture_);
    document["aggressionRole"] = countsJson(aggressionRole_);
    document["sprBucket"] = countsJson(sprBucket_);
    document["effectiveStackBucket"] = countsJson(effectiveStackBucket_);
    document["tournamentStackBucket"] = countsJson(tournamentStackBucket_);
    return json::dump(document);
}

// The result is a complete tally or nullopt: it is filled in a local object, which is dropped as
// soon as a step throws.
std::optional<SpotContextTally> SpotContextTally::fromText(std::string_view text) {
    try {
        const Json document = json::parse(text);
        SpotContextTally tally;
        tally.contexts_ = document.at("contexts").get<int64_t>();
        // Checked before it becomes the upper bound of the counts. Zero is accepted, but then only
        // empty lists pass, since a count must be at least 1 and at most 0.
        if (tally.contexts_ < 0) return std::nullopt;
        const int64_t most = tally.contexts_;
        countsFromJson(document, "potType", most, tally.potType_);
        countsFromJson(document, "tableShape", most, tally.tableShape_);
        countsFromJson(document, "heroRole", most, tally.heroRole_);
        countsFromJson(document, "positionRole", most, tally.positionRole_);
        countsFromJson(document, "pressure", most, tally.pressure_);
        countsFromJson(document, "betSizeBucket", most, tally.betSizeBucket_);
        countsFromJson(document, "boardTexture", most, tally.boardTexture_);
        countsFromJson(document, "aggressionRole", most, tally.aggressionRole_);
        countsFromJson(document, "sprBucket", most, tally.sprBucket_);
        countsFromJson(document, "effectiveStackBucket", most, tally.effectiveStackBucket_);
        countsFromJson(document, "tournamentStackBucket", most, tally.tournamentStackBucket_);
        return tally;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The counting template is local to this source file, so callers elsewhere reach it through these
// overloads, one for each tag type.
std::optional<PotTypeTag> SpotContextSummary::dominant(const std::vector<PotTypeTag>& v) { return dominantOf(v); }
std::optional<TableShapeTag> SpotContextSummary::dominant(const std::vector<TableShapeTag>& v) { return dominantOf(v); }
std::optional<HeroRoleTag> SpotContextSummary::dominant(const std::vector<HeroRoleTag>& v) { return dominantOf(v); }
std::optional<PositionRoleTag> SpotContextSummary::dominant(const std::vector<PositionRoleTag>& v) {
    return dominantOf(v);
}
std::optional<PressureTag> SpotContextSummary::dominant(const std::vector<PressureTag>& v) { return dominantOf(v); }
std::optional<BetSizeBucket> SpotContextSummary::dominant(const std::vector<BetSizeBucket>& v) { return dominantOf(v); }
std::optional<BoardTexture> SpotContextSummary::dominant(const std::vector<BoardTexture>& v) { return dominantOf(v); }
std::optional<AggressionRoleTag> SpotContextSummary::dominant(const std::vector<AggressionRoleTag>& v) {
    return dominantOf(v);
}
std::optional<SPRBucket> SpotContextSummary::dominant(const std::vector<SPRBucket>& v) { return dominantOf(v); }
std::optional<StackDepthBucket> SpotContextSummary::dominant(const std::vector<StackDepthBucket>& v) {
    return dominantOf(v);
}
std::optional<TournamentStackBucket> SpotContextSummary::dominant(const std::vector<TournamentStackBucket>& v) {
    return dominantOf(v);
}

std::optional<SpotContextSummary> SpotContextSummary::make(const std::vector<SpotContext>& contexts) {
    SpotContextTally tally;
    for (const SpotContext& context : contexts) tally.add(context);
    return tally.summary();
}

std::string SpotContextSummary::phrases() const {
    // The order of these steps is the order of the words in the line. Table shape, bet size and
    // sample size are left out of it.
    std::vector<std::string> parts;
    if (dominantPotType) parts.emplace_back(phrase(*dominantPotType));
    if (dominantHeroRole) parts.emplace_back(phrase(*dominantHeroRole));
    if (dominantPositionRole) parts.emplace_back(phrase(*dominantPositionRole));
    // "not facing pressure" and "no current aggression" say nothing about where a leak shows.
    if (dominantPressure && *dominantPressure != PressureTag::none) parts.emplace_back(phrase(*dominantPressure));
    if (dominantBoardTexture) {
        std::string board = dominantBoardTexture->phrase();
        // An empty part would leave a stray separator, as in "a, , b".
        if (!board.empty()) parts.push_back(std::move(board));
    }
    if (dominantAggressionRole && *dominantAggressionRole != AggressionRoleTag::none)
        parts.emplace_back(phrase(*dominantAggressionRole));
    if (dominantSPRBucket) parts.emplace_back(phrase(*dominantSPRBucket));
    // At most one stack phrase is given. The tournament bucket wins as soon as one context had it,
    // even if more contexts had an effective stack bucket.
    if (dominantTournamentStackBucket) parts.emplace_back(phrase(*dominantTournamentStackBucket));
    else if (dominantEffectiveStackBucket) parts.emplace_back(phrase(*dominantEffectiveStackBucket));

    std::string line;
    for (const std::string& part : parts) {
        if (!line.empty()) line += ", ";
        line += part;
    }
    return line;
}

} // namespace oxa
