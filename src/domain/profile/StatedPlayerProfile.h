/*
 * Models a player's self-description as closed sets of choices plus a profile that gathers one
 * optional choice per question. The answer enums share a pattern: an array of all cases, a raw
 * text with a reverse lookup, JSON coders and display titles. The experience level is both an
 * answer and an input, since the goal options, the weakness options and the wording of a weakness
 * take it as a parameter. The profile also records when and through which channel the answers
 * came, but its emptiness rests on the answers alone.
 */
#pragma once

#include "support/Date.h"
#include "support/Json.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace oxa {

// What the player says about themselves in onboarding. Every answer is optional.

enum class StatedExperienceLevel { beginner, intermediate, advanced };
// The list is kept by hand next to the enum: a new level that is not added here still compiles,
// yet code that walks this array would pass over it.
inline constexpr std::array<StatedExperienceLevel, 3> statedExperienceLevelAllCases{
    StatedExperienceLevel::beginner, StatedExperienceLevel::intermediate, StatedExperienceLevel::advanced};
std::string_view rawValue(StatedExperienceLevel value);
// Reverse of rawValue; the optional result leaves room for text that names no level, so callers
// have to handle an empty result.
std::optional<StatedExperienceLevel> statedExperienceLevelFromRaw(std::string_view raw);
// The coders stay in the enum's own namespace so that generic JSON code can find them by
// argument-dependent lookup.
void to_json(Json& json, const StatedExperienceLevel& value);
void from_json(const Json& json, StatedExperienceLevel& value);
std::string_view title(StatedExperienceLevel value);
std::string_view subtitle(StatedExperienceLevel value);

enum class StatedPrimaryGoal {
    learnFundamentals,
    playConfidently,
    stopLosing,
    beatCurrentStakes,
    moveUp,
    fixTilt,
    consistency,
    goPro,
};
// Only declared here, so unlike the inline constexpr arrays its elements cannot be used in
// constant expressions by code that includes this header.
extern const std::array<StatedPrimaryGoal, 8> statedPrimaryGoalAllCases;
std::string_view rawValue(StatedPrimaryGoal value);
std::optional<StatedPrimaryGoal> statedPrimaryGoalFromRaw(std::string_view raw);
void to_json(Json& json, const StatedPrimaryGoal& value);
void from_json(const Json& json, StatedPrimaryGoal& value);
std::string_view title(StatedPrimaryGoal value);
// The goals offered to a player of the level, in the order shown.
std::vector<StatedPrimaryGoal> statedPrimaryGoalOptions(std::optional<StatedExperienceLevel> level);

// Choosing unsure is an answer in its own right and differs from an absent weakness, which means
// the question was left open.
enum class StatedWeakness { preflop, postflop, bluffingTooMuch, callingTooWide, foldingTooMuch, tilt, bankroll, unsure };
extern const std::array<StatedWeakness, 8> statedWeaknessAllCases;
std::string_view rawValue(StatedWeakness value);
std::optional<StatedWeakness> statedWeaknessFromRaw(std::string_view raw);
void to_json(Json& json, const StatedWeakness& value);
void from_json(const Json& json, StatedWeakness& value);
// Worded plainly for a beginner; the standard title otherwise or without a level.
std::string_view title(StatedWeakness value, std::optional<StatedExperienceLevel> level = std::nullopt);
// Pass the same level here and to title, or a list picked for one level may be shown in the
// wording meant for another.
std::vector<StatedWeakness> statedWeaknessOptions(std::optional<StatedExperienceLevel> level);

enum class StatedMotivation { fun, sideIncome, seriousIncome, career };
inline constexpr std::array<StatedMotivation, 4> statedMotivationAllCases{
    StatedMotivation::fun, StatedMotivation::sideIncome, StatedMotivation::seriousIncome, StatedMotivation::career};
std::string_view rawValue(StatedMotivation value);
std::optional<StatedMotivation> statedMotivationFromRaw(std::string_view raw);
void to_json(Json& json, const StatedMotivation& value);
void from_json(const Json& json, StatedMotivation& value);
std::string_view title(StatedMotivation value);

enum class StatedTiltProneness { rarely, sometimes, often };
inline constexpr std::array<StatedTiltProneness, 3> statedTiltPronenessAllCases{
    StatedTiltProneness::rarely, StatedTiltProneness::sometimes, StatedTiltProneness::often};
std::string_view rawValue(StatedTiltProneness value);
std::optional<StatedTiltProneness> statedTiltPronenessFromRaw(std::string_view raw);
void to_json(Json& json, const StatedTiltProneness& value);
void from_json(const Json& json, StatedTiltProneness& value);
std::string_view title(StatedTiltProneness value);

enum class StatedCoachTone { direct, encouraging };
inline constexpr std::array<StatedCoachTone, 2> statedCoachToneAllCases{StatedCoachTone::direct,
                                                                         StatedCoachTone::encouraging};
std::string_view rawValue(StatedCoachTone value);
std::optional<StatedCoachTone> statedCoachToneFromRaw(std::string_view raw);
void to_json(Json& json, const StatedCoachTone& value);
void from_json(const Json& json, StatedCoachTone& value);
std::string_view title(StatedCoachTone value);
std::string_view subtitle(StatedCoachTone value);

struct StatedPlayerProfile {
    // The channel the answers came through.
    enum class Source { onboarding, settings, oxaFollowUp };

    // An empty optional is the one sign of an unanswered question; no default choice stands in for
    // it.
    std::optional<StatedExperienceLevel> experienceLevel;
    std::optional<StatedPrimaryGoal> primaryGoal;
    std::optional<StatedWeakness> selfPerceivedWeakness;
    std::optional<StatedMotivation> motivation;
    std::optional<StatedTiltProneness> tiltProneness;
    std::optional<StatedCoachTone> coachTone;
    std::optional<Date> capturedAt;
    Source source = Source::onboarding;

    // No answer set; the capture time and source are not looked at.
    bool isEmpty() const { return answeredCount() == 0; }
    // Since isEmpty is derived from this count, a new answer field has to be counted here too, or
    // a profile holding only that answer would pass as empty.
    int answeredCount() const;

    // Compares the capture time and source as well as the answers, so two profiles with identical
    // answers captured at different times are unequal, and two empty profiles can be unequal too.
    friend bool operator==(const StatedPlayerProfile&, const StatedPlayerProfile&) = default;
};

// Source is nested in the profile, but its associated namespace is still oxa, so these free
// functions are found in the same way as those of the other enums.
std::string_view rawValue(StatedPlayerProfile::Source value);
std::optional<StatedPlayerProfile::Source> statedPlayerProfileSourceFromRaw(std::string_view raw);
void to_json(Json& json, const StatedPlayerProfile::Source& value);
void from_json(const Json& json, StatedPlayerProfile::Source& value);

// Answers only when set; "capturedAt" in the date form of the enclosing document; "source"
// always, read as onboarding when missing or null.
void to_json(Json& json, const StatedPlayerProfile& profile);
void from_json(const Json& json, StatedPlayerProfile& profile);

} // namespace oxa
