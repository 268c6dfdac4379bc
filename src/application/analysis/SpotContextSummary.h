#pragma once

#include "application/spot/BoardTexture.h"
#include "application/spot/SpotContext.h"
#include "application/spot/SpotContextTags.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

// How often each tag's values occur over a list of spot contexts: contexts add to it one by one,
// and its summary is that of the list (`SpotContextSummary::make` is the summary of the list's
// tally), so a tally kept between analyses takes the contexts of new decisions alone.
class SpotContextTally {
public:
    void add(const SpotContext& context);
    // The counts of another list's contexts, as though they were added one by one.
    void add(const SpotContextTally& other);
    int64_t contexts() const { return contexts_; }
    // Nullopt for a tally of no context.
    std::optional<SpotContextSummary> summary() const;

    // A JSON text that `fromText` reads back; none from a text that is not one.
    std::string text() const;
    static std::optional<SpotContextTally> fromText(std::string_view text);

    // Equal counts, in the order their values were first met.
    friend bool operator==(const SpotContextTally&, const SpotContextTally&) = default;

private:
    template <typename Value> using Counts = std::vector<std::pair<Value, int64_t>>;

    int64_t contexts_ = 0;
    Counts<PotTypeTag> potType_;
    Counts<TableShapeTag> tableShape_;
    Counts<HeroRoleTag> heroRole_;
    Counts<PositionRoleTag> positionRole_;
    Counts<PressureTag> pressure_;
    Counts<BetSizeBucket> betSizeBucket_;
    Counts<BoardTexture> boardTexture_;
    Counts<AggressionRoleTag> aggressionRole_;
    Counts<SPRBucket> sprBucket_;
    Counts<StackDepthBucket> effectiveStackBucket_;
    Counts<TournamentStackBucket> tournamentStackBucket_;
};

} // namespace oxa
