#pragma once

#include "application/spot/BoardTexture.h"
#include "application/spot/SpotContext.h"
#include "application/spot/SpotContextTags.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The typical situation of a list of decisions: the most frequent value of each tag.
struct SpotContextSummary {
    int64_t sampleSize = 0;
    std::optional<PotTypeTag> dominantPotType;
    std::optional<TableShapeTag> dominantTableShape;
    std::optional<HeroRoleTag> dominantHeroRole;
    std::optional<PositionRoleTag> dominantPositionRole;
    std::optional<PressureTag> dominantPressure;
    std::optional<BetSizeBucket> dominantBetSizeBucket;
    std::optional<BoardTexture> dominantBoardTexture;
    std::optional<AggressionRoleTag> dominantAggressionRole;
    std::optional<SPRBucket> dominantSPRBucket;
    std::optional<StackDepthBucket> dominantEffectiveStackBucket;
    std::optional<TournamentStackBucket> dominantTournamentStackBucket;

    // Nullopt for an empty list.
    static std::optional<SpotContextSummary> make(const std::vector<SpotContext>& contexts);

    // The most frequent value; equal counts go to the smaller case name (board textures compare
    // their five case names in field order). Nullopt for an empty list.
    static std::optional<PotTypeTag> dominant(const std::vector<PotTypeTag>& values);
    static std::optional<TableShapeTag> dominant(const std::vector<TableShapeTag>& values);
    static std::optional<HeroRoleTag> dominant(const std::vector<HeroRoleTag>& values);
    static std::optional<PositionRoleTag> dominant(const std::vector<PositionRoleTag>& values);
    static std::optional<PressureTag> dominant(const std::vector<PressureTag>& values);
    static std::optional<BetSizeBucket> dominant(const std::vector<BetSizeBucket>& values);
    static std::optional<BoardTexture> dominant(const std::vector<BoardTexture>& values);
    static std::optional<AggressionRoleTag> dominant(const std::vector<AggressionRoleTag>& values);
    static std::optional<SPRBucket> dominant(const std::vector<SPRBucket>& values);
    static std::optional<StackDepthBucket> dominant(const std::vector<StackDepthBucket>& values);
    static std::optional<TournamentStackBucket> dominant(const std::vector<TournamentStackBucket>& values);

    // "single-raised pots, first-in decisions, in position"; empty when nothing applies.
    std::string phrases() const;

    friend bool operator==(const SpotContextSummary&, const SpotContextSummary&) = default;
};

} // namespace oxa
