/*
 * Turns the values of the profile page into text and JSON, and builds the page's state. Three
 * tables pair enum cases with their raw texts; the `rawValue` overloads read them, and for the
 * presentation kind the same table also serves the way back from text. The static functions of
 * `PlayerProfilePresentationState` join a kind to its payload, and its `to_json` then writes the
 * kind and whichever payload is held. The encoder lines name the members that go into the JSON of
 * the plain models, from the small rows up to the whole screen.
 */
#include "application/profilescreen/PlayerProfileScreenModel.h"

#include "support/JsonFields.h"
#include "support/RawValues.h"

namespace oxa {
namespace {

// The size in the table type goes with the number of rows, so a new enum case needs a new row here
// and a larger size.
constexpr raw::Table<PlayerProfileGrowthStageTone, 3> profileGrowthStageToneTable{{
    {PlayerProfileGrowthStageTone::past, "past"},
    {PlayerProfileGrowthStageTone::current, "current"},
    {PlayerProfileGrowthStageTone::future, "future"},
}};
constexpr raw::Table<PlayerProfileNextMoveActionKind, 2> profileNextMoveActionKindTable{{
    {PlayerProfileNextMoveActionKind::train, "train"},
    {PlayerProfileNextMoveActionKind::review, "review"},
}};
// Read in both directions: kind to text for the JSON, and text to kind in
// `playerProfilePresentationKindFromRaw`. One table keeps the two directions in step.
constexpr raw::Table<PlayerProfilePresentationKind, 6> profilePresentationKindTable{{
    {PlayerProfilePresentationKind::empty, "empty"},
    {PlayerProfilePresentationKind::forming, "forming"},
    {PlayerProfilePresentationKind::mixed, "mixed"},
    {PlayerProfilePresentationKind::complete, "complete"},
    {PlayerProfilePresentationKind::loading, "loading"},
    {PlayerProfilePresentationKind::error, "error"},
}};

} // namespace

std::string_view rawValue(PlayerProfileGrowthStageTone tone) { return raw::valueOf(profileGrowthStageToneTable, tone); }
OXA_RAW_VALUE_ENCODER(PlayerProfileGrowthStageTone)

std::string_view rawValue(PlayerProfileNextMoveActionKind kind) {
    return raw::valueOf(profileNextMoveActionKindTable, kind);
}
// Tests for `train` alone, so a kind added later would get the eye until it is given a branch
// here.
PresentationIcon icon(PlayerProfileNextMoveActionKind kind) {
    return kind == PlayerProfileNextMoveActionKind::train ? PresentationIcon::play : PresentationIcon::eye;
}
OXA_RAW_VALUE_ENCODER(PlayerProfileNextMoveActionKind)

std::string_view rawValue(PlayerProfilePresentationKind kind) {
    return raw::valueOf(profilePresentationKindTable, kind);
}
std::optional<PlayerProfilePresentationKind> playerProfilePresentationKindFromRaw(std::string_view raw) {
    return raw::caseOf(profilePresentationKindTable, raw);
}

// The braces call the private constructor, which a static member may reach, and the argument's
// type picks the variant alternative. Here a state content is stored, so `content()` is set and
// `homeModel()` is null.
PlayerProfilePresentationState PlayerProfilePresentationState::empty(UXPresentationStateContent content) {
    return {PlayerProfilePresentationKind::empty, std::move(content)};
}
// Takes the home by value and moves it on, so a caller that passes a temporary avoids copying the
// page's vectors and strings.
PlayerProfilePresentationState PlayerProfilePresentationState::forming(PlayerProfileHomeModel home) {
    return {PlayerProfilePresentationKind::forming, std::move(home)};
}
PlayerProfilePresentationState PlayerProfilePresentationState::mixed(PlayerProfileHomeModel home) {
    return {PlayerProfilePresentationKind::mixed, std::move(home)};
}
PlayerProfilePresentationState PlayerProfilePresentationState::complete(PlayerProfileHomeModel home) {
    return {PlayerProfilePresentationKind::complete, std::move(home)};
}
PlayerProfilePresentationState PlayerProfilePresentationState::loading(UXPresentationStateContent content) {
    return {PlayerProfilePresentationKind::loading, std::move(content)};
}
PlayerProfilePresentationState PlayerProfilePresentationState::error(UXPresentationStateContent content) {
    return {PlayerProfilePresentationKind::error, std::move(content)};
}

std::string PlayerProfileCopy::loadingTitle(GameFormat format) {
    return "Building your " + std::string(rawValue(format)) + " profile";
}

// Members are listed by name, so one that is added to or renamed in a struct has to be changed
// here as well. In `PlayerProfileNextMoveActionModel` the listed `icon` is a method worked out
// from `kind`, while the other models that list `icon` store it.
OXA_JSON_ENCODER(PlayerProfileHeroPillModel, id, text, tone)
OXA_JSON_ENCODER(PlayerProfileStatisticTrendModel, label, changeText, points, accessibilityText)
OXA_JSON_ENCODER(PlayerProfileStatisticModel, id, title, abbreviation, valueText, sampleText, gaugeFraction, scaleText,
                 trend, trendPendingText)
OXA_JSON_ENCODER(PlayerProfileTraitRowModel, id, title, verdict, tone, position, rangeLow, rangeHigh, rangeLabel,
                 gaugeDescription, line)
OXA_JSON_ENCODER(PlayerProfileUnratedTraitRowModel, id, title, reason)
OXA_JSON_ENCODER(PlayerProfileGaugeModel, position, rangeLow, rangeHigh, rangeLabel, description)
OXA_JSON_ENCODER(PlayerProfileGrowthStageModel, id, eyebrow, label, description, tone, isCurrent)
OXA_JSON_ENCODER(PlayerProfileGrowthArcModel, icon, title, stages)
OXA_JSON_ENCODER(PlayerProfileRecentChangeRowModel, id, title, summary, tone, deltaText)
OXA_JSON_ENCODER(PlayerProfileRecentChangesModel, icon, title, rows, emptyMessage)
OXA_JSON_ENCODER(PlayerProfileNextMoveActionModel, title, leakId, isEnabled, kind, icon)

// Views need the topic of a tooltip for its "Learn more" link, so help goes in its view form.
OXA_JSON_VIEW_FORMS(PlayerProfileHeroModel)
OXA_JSON_ENCODER(PlayerProfileHeroModel, pills, headlineSegments, body, helpContent)
OXA_JSON_VIEW_FORMS(PlayerProfileStatisticsModel)
OXA_JSON_ENCODER(PlayerProfileStatisticsModel, rows, helpContent)
OXA_JSON_VIEW_FORMS(PlayerProfileTraitsBoardModel)
OXA_JSON_ENCODER(PlayerProfileTraitsBoardModel, icon, title, traits, unratedTraits, helpContent)
OXA_JSON_ENCODER(PlayerProfileNextMoveModel, icon, title, headlineSegments, body, action)

OXA_JSON_ENCODER(PlayerProfileHomeModel, hero, traits, recentChanges, nextMove, footer, growthArc)

// One of two alternatives under the key its kind calls for.
void to_json(Json& json, const PlayerProfilePresentationState& state) {
    // This assignment replaces whatever `json` held, so it has to come before the payload key is
    // added.
    json = Json{{"kind", rawValue(state.kind())}};
    // The variant holds one alternative, so one of these two tests succeeds: a forming state gives
    // "kind" and "home", a loading state "kind" and "content".
    if (const PlayerProfileHomeModel* home = state.homeModel()) json["home"] = *home;
    if (const UXPresentationStateContent* content = state.content()) json["content"] = *content;
}

// The screen carries a help tooltip of its own beside those of its parts, so it gets view forms
// too.
OXA_JSON_VIEW_FORMS(PlayerProfileScreenModel)
OXA_JSON_ENCODER(PlayerProfileScreenModel, scopePicker, state, statistics, helpContent)

} // namespace oxa
