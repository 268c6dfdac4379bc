/*
 * Copies the maturity, style read, leading card titles and dimensions of a snapshot into a smaller
 * value. One helper cuts the card lists down to titles, another flattens a dimension; an empty
 * list in the snapshot stays an empty list.
 */
#include "application/profile/PlayerProfileContextBuilder.h"

#include <algorithm>

namespace oxa {

namespace {

// Serves strengths and breakdowns alike, as it needs only a title. Five cards give the first three
// titles, two cards give two.
template <typename Card>
std::vector<std::string> leadingTitles(const std::vector<Card>& cards) {
    std::vector<std::string> titles;
    const size_t count = std::min(cards.size(), PlayerProfileContextBuilder::topTitleCount);
    for (size_t i = 0; i < count; ++i) titles.push_back(cards[i].title);
    return titles;
}

// Values reach the fields by position, so their order must follow the struct's declaration. The
// evidence shrinks to whether it suffices.
PlayerProfileContextDimension contextDimension(const PlayerProfileDimension& dimension) {
    return PlayerProfileContextDimension{dimension.id,
                                         dimension.title,
                                         dimension.currentScore,
                                         dimension.targetScore,
                                         dimension.confidence,
                                         dimension.evidence.isSufficient(),
                                         dimension.grade};
}

} // namespace

PlayerProfileContext PlayerProfileContextBuilder::build(const PlayerProfileSnapshot& snapshot) const {
    PlayerProfileContext context;
    context.maturity = snapshot.maturity;
    context.styleReadKind = snapshot.style.kind;
    context.styleArchetypeID = snapshot.style.kind.archetypeID();
    context.styleLabel = snapshot.style.title;
    context.styleSummary = snapshot.style.summary;
    context.topStrengths = leadingTitles(snapshot.strengths);
    context.topBreakdowns = leadingTitles(snapshot.breakdowns);
    for (const auto& dimension : snapshot.dimensions) context.keyDimensions.push_back(contextDimension(dimension));
    return context;
}

} // namespace oxa
