#include "application/analysis/SpotContextSummary.h"

#include <algorithm>
#include <string_view>
#include <tuple>
#include <utility>

namespace oxa {
namespace {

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
auto description(const BoardTexture& texture) {
    return std::make_tuple(rawValue(texture.wetness), rawValue(texture.pairing), rawValue(texture.suitTexture),
                           rawValue(texture.highCard), rawValue(texture.connectivity));
}

// Distinct values counted in first-seen order; a handful at most, so a linear search is enough.
template <typename Value>
std::optional<Value> dominantOf(const std::vector<Value>& values) {
    std::vector<std::pair<Value, size_t>> counts;
    for (const Value& value : values) {
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& entry) { return entry.first == value; });
        if (it == counts.end()) counts.emplace_back(value, 1);
        else ++it->second;
    }
    if (counts.empty()) return std::nullopt;
    const auto best = std::min_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second > b.second;
        return description(a.first) < description(b.first);
    });
    return best->first;
}

template <typename Value, typename Field>
std::optional<Value> dominantField(const std::vector<SpotContext>& contexts, Field field) {
    std::vector<Value> values;
    values.reserve(contexts.size());
    for (const SpotContext& context : contexts) {
        const auto& value = context.*field;
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::optional<Value>>) {
            if (value) values.push_back(*value);
        } else {
            values.push_back(value);
        }
    }
    return dominantOf(values);
}

} // namespace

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
    if (contexts.empty()) return std::nullopt;
    SpotContextSummary summary;
    summary.sampleSize = static_cast<int64_t>(contexts.size());
    summary.dominantPotType = dominantField<PotTypeTag>(contexts, &SpotContext::potType);
    summary.dominantTableShape = dominantField<TableShapeTag>(contexts, &SpotContext::tableShape);
    summary.dominantHeroRole = dominantField<HeroRoleTag>(contexts, &SpotContext::heroRole);
    summary.dominantPositionRole = dominantField<PositionRoleTag>(contexts, &SpotContext::positionRole);
    summary.dominantPressure = dominantField<PressureTag>(contexts, &SpotContext::pressure);
    summary.dominantBetSizeBucket = dominantField<BetSizeBucket>(contexts, &SpotContext::betSizeBucket);
    summary.dominantBoardTexture = dominantField<BoardTexture>(contexts, &SpotContext::boardTexture);
    summary.dominantAggressionRole = dominantField<AggressionRoleTag>(contexts, &SpotContext::aggressionRole);
    summary.dominantSPRBucket = dominantField<SPRBucket>(contexts, &SpotContext::sprBucket);
    summary.dominantEffectiveStackBucket = dominantField<StackDepthBucket>(contexts, &SpotContext::effectiveStackBucket);
    summary.dominantTournamentStackBucket =
        dominantField<TournamentStackBucket>(contexts, &SpotContext::tournamentStackBucket);
    return summary;
}

std::string SpotContextSummary::phrases() const {
    std::vector<std::string> parts;
    if (dominantPotType) parts.emplace_back(phrase(*dominantPotType));
    if (dominantHeroRole) parts.emplace_back(phrase(*dominantHeroRole));
    if (dominantPositionRole) parts.emplace_back(phrase(*dominantPositionRole));
    // "not facing pressure" and "no current aggression" say nothing about where a leak shows.
    if (dominantPressure && *dominantPressure != PressureTag::none) parts.emplace_back(phrase(*dominantPressure));
    if (dominantBoardTexture) {
        std::string board = dominantBoardTexture->phrase();
        if (!board.empty()) parts.push_back(std::move(board));
    }
    if (dominantAggressionRole && *dominantAggressionRole != AggressionRoleTag::none)
        parts.emplace_back(phrase(*dominantAggressionRole));
    if (dominantSPRBucket) parts.emplace_back(phrase(*dominantSPRBucket));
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
