/*
 * Holds the texts behind a player's own answers about level, goal, weakness, motivation, tilt and
 * coach tone, and defines the JSON coders of the profile that collects them. Each enum has a table
 * of stored texts and, apart from the profile's source, a table of titles; level and coach tone
 * also have subtitles. The functions below are mostly lookups in these tables. The exceptions are
 * the goal and weakness choices and the weakness titles, which depend on the stated level and
 * treat a missing level like a non-beginner one.
 */
#include "domain/profile/StatedPlayerProfile.h"

#include "support/JsonFields.h"
#include "support/RawValues.h"

namespace oxa {

namespace {

// These texts go into the JSON, while levelTitles and levelSubtitles are only for display. Wording
// can be edited in those two tables freely, but a text changed here stops matching profiles
// already saved with it.
constexpr raw::Table<StatedExperienceLevel, 3> statedPlayerProfileLevelTable{{
    {StatedExperienceLevel::beginner, "beginner"},
    {StatedExperienceLevel::intermediate, "intermediate"},
    {StatedExperienceLevel::advanced, "advanced"},
}};
constexpr raw::Table<StatedExperienceLevel, 3> levelTitles{{
    {StatedExperienceLevel::beginner, "Beginner"},
    {StatedExperienceLevel::intermediate, "Intermediate"},
    {StatedExperienceLevel::advanced, "Advanced"},
}};
constexpr raw::Table<StatedExperienceLevel, 3> levelSubtitles{{
    {StatedExperienceLevel::beginner, "Still learning the fundamentals."},
    {StatedExperienceLevel::intermediate, "Comfortable with the basics, working on the next level."},
    {StatedExperienceLevel::advanced, "Experienced and studying fine edges."},
}};
// Covers every goal that can be stored, which is more than either list from
// statedPrimaryGoalOptions offers. A row must not be dropped just because no list contains its
// goal.
constexpr raw::Table<StatedPrimaryGoal, 8> goalTable{{
    {StatedPrimaryGoal::learnFundamentals, "learn_fundamentals"},
    {StatedPrimaryGoal::playConfidently, "play_confidently"},
    {StatedPrimaryGoal::stopLosing, "stop_losing"},
    {StatedPrimaryGoal::beatCurrentStakes, "beat_current_stakes"},
    {StatedPrimaryGoal::moveUp, "move_up"},
    {StatedPrimaryGoal::fixTilt, "fix_tilt"},
    {StatedPrimaryGoal::consistency, "consistency"},
    {StatedPrimaryGoal::goPro, "go_pro"},
}};
constexpr raw::Table<StatedPrimaryGoal, 8> goalTitles{{
    {StatedPrimaryGoal::learnFundamentals, "Learn the fundamentals"},
    {StatedPrimaryGoal::playConfidently, "Play confidently for real money"},
    {StatedPrimaryGoal::stopLosing, "Stop losing money"},
    {StatedPrimaryGoal::beatCurrentStakes, "Beat my current stakes"},
    {StatedPrimaryGoal::moveUp, "Move up in stakes"},
    {StatedPrimaryGoal::fixTilt, "Control tilt"},
    {StatedPrimaryGoal::consistency, "Play more consistently"},
    {StatedPrimaryGoal::goPro, "Go pro"},
}};
// Also supplies the choices shown to players who are not beginners, by way of
// statedWeaknessAllCases. A row added here therefore becomes a visible option and needs a title in
// weaknessTitles as well.
constexpr raw::Table<StatedWeakness, 8> weaknessTable{{
    {StatedWeakness::preflop, "preflop"},
    {StatedWeakness::postflop, "postflop"},
    {StatedWeakness::bluffingTooMuch, "bluffing_too_much"},
    {StatedWeakness::callingTooWide, "calling_too_wide"},
    {StatedWeakness::foldingTooMuch, "folding_too_much"},
    {StatedWeakness::tilt, "tilt"},
    {StatedWeakness::bankroll, "bankroll"},
    {StatedWeakness::unsure, "unsure"},
}};
// The default wording. For beginners, title() replaces three of these texts before it gets to this
// table.
constexpr raw::Table<StatedWeakness, 8> weaknessTitles{{
    {StatedWeakness::preflop, "Preflop decisions"},
    {StatedWeakness::postflop, "Postflop play"},
    {StatedWeakness::bluffingTooMuch, "Bluffing too much"},
    {StatedWeakness::callingTooWide, "Calling too wide"},
    {StatedWeakness::foldingTooMuch, "Folding too much"},
    {StatedWeakness::tilt, "Tilt and emotions"},
    {StatedWeakness::bankroll, "Bankroll management"},
    {StatedWeakness::unsure, "Not sure yet"},
}};
constexpr raw::Table<StatedMotivation, 4> motivationTable{{
    {StatedMotivation::fun, "fun"},
    {StatedMotivation::sideIncome, "side_income"},
    {StatedMotivation::seriousIncome, "serious_income"},
    {StatedMotivation::career, "career"},
}};
constexpr raw::Table<StatedMotivation, 4> motivationTitles{{
    {StatedMotivation::fun, "For fun"},
    {StatedMotivation::sideIncome, "Side income"},
    {StatedMotivation::seriousIncome, "Serious income"},
    {StatedMotivation::career, "Long-term career"},
}};
constexpr raw::Table<StatedTiltProneness, 3> tiltTable{{
    {StatedTiltProneness::rarely, "rarely"},
    {StatedTiltProneness::sometimes, "sometimes"},
    {StatedTiltProneness::often, "often"},
}};
constexpr raw::Table<StatedTiltProneness, 3> tiltTitles{{
    {StatedTiltProneness::rarely, "Rarely"},
    {StatedTiltProneness::sometimes, "Sometimes"},
    {StatedTiltProneness::often, "Often"},
}};
constexpr raw::Table<StatedCoachTone, 2> statedPlayerProfileToneTable{{
    {StatedCoachTone::direct, "direct"},
    {StatedCoachTone::encouraging, "encouraging"},
}};
constexpr raw::Table<StatedCoachTone, 2> toneTitles{{
    {StatedCoachTone::direct, "Direct"},
    {StatedCoachTone::encouraging, "Encouraging"},
}};
constexpr raw::Table<StatedCoachTone, 2> toneSubtitles{{
    {StatedCoachTone::direct, "Straight to the point, no sugar-coating."},
    {StatedCoachTone::encouraging, "Supportive and motivating."},
}};
// Source says where the answers were given. It has stored texts but no titles, and it does not
// count as an answer in answeredCount().
constexpr raw::Table<StatedPlayerProfile::Source, 3> statedPlayerProfileSourceTable{{
    {StatedPlayerProfile::Source::onboarding, "onboarding"},
    {StatedPlayerProfile::Source::settings, "settings"},
    {StatedPlayerProfile::Source::oxaFollowUp, "oxa_follow_up"},
}};

} // namespace

// Taken from the tables, so the cases are not listed a second time. The size 8 is written out,
// however, and must follow the number of rows.
const std::array<StatedPrimaryGoal, 8> statedPrimaryGoalAllCases = raw::cases(goalTable);
const std::array<StatedWeakness, 8> statedWeaknessAllCases = raw::cases(weaknessTable);

std::string_view rawValue(StatedExperienceLevel value) { return raw::valueOf(statedPlayerProfileLevelTable, value); }
// Looks up stored text only: "beginner" is found, while the title "Beginner" is not, because the
// two are in different tables.
std::optional<StatedExperienceLevel> statedExperienceLevelFromRaw(std::string_view text) {
    return raw::caseOf(statedPlayerProfileLevelTable, text);
}
// Defines to_json and from_json over the same table that rawValue uses, so the JSON text of a
// level equals its raw value. The last argument is the type name handed to the coders as a string.
OXA_RAW_VALUE_CODERS(StatedExperienceLevel, statedPlayerProfileLevelTable, "StatedExperienceLevel")
std::string_view title(StatedExperienceLevel value) { return raw::valueOf(levelTitles, value); }
std::string_view subtitle(StatedExperienceLevel value) { return raw::valueOf(levelSubtitles, value); }

std::string_view rawValue(StatedPrimaryGoal value) { return raw::valueOf(goalTable, value); }
std::optional<StatedPrimaryGoal> statedPrimaryGoalFromRaw(std::string_view text) { return raw::caseOf(goalTable, text); }
OXA_RAW_VALUE_CODERS(StatedPrimaryGoal, goalTable, "StatedPrimaryGoal")
std::string_view title(StatedPrimaryGoal value) { return raw::valueOf(goalTitles, value); }

// Gives the goals to offer, in the order to show them. The two lists have no goal in common, so a
// goal picked as a beginner is not among the options once the level becomes intermediate or
// advanced.
std::vector<StatedPrimaryGoal> statedPrimaryGoalOptions(std::optional<StatedExperienceLevel> level) {
    // An empty optional never equals a value, so a level not yet answered skips this branch and
    // gets the list below.
    if (level == StatedExperienceLevel::beginner)
        return {StatedPrimaryGoal::learnFundamentals, StatedPrimaryGoal::playConfidently, StatedPrimaryGoal::stopLosing};
    // The order is set here and not by goalTable: consistency comes before fixTilt, the reverse of
    // their rows. goPro is in neither list, yet it has a stored text and a title, so these lists
    // are not the full range of values a profile can hold.
    return {StatedPrimaryGoal::beatCurrentStakes, StatedPrimaryGoal::moveUp, StatedPrimaryGoal::consistency,
            StatedPrimaryGoal::fixTilt};
}

std::string_view rawValue(StatedWeakness value) { return raw::valueOf(weaknessTable, value); }
std::optional<StatedWeakness> statedWeaknessFromRaw(std::string_view text) { return raw::caseOf(weaknessTable, text); }
OXA_RAW_VALUE_CODERS(StatedWeakness, weaknessTable, "StatedWeakness")

std::string_view title(StatedWeakness value, std::optional<StatedExperienceLevel> level) {
    // Beginners get plainer wording for the same stored value. For callingTooWide the title
    // becomes "Knowing when to fold" instead of "Calling too wide", while the JSON text stays
    // "calling_too_wide" for every level.
    if (level == StatedExperienceLevel::beginner) {
        switch (value) {
        case StatedWeakness::preflop: return "Knowing which hands to play";
        case StatedWeakness::postflop: return "What to do after the flop";
        case StatedWeakness::callingTooWide: return "Knowing when to fold";
        // Leaves the switch, not the function, so the other weaknesses go on to the shared table.
        // For a beginner, unsure reads "Not sure yet" and tilt reads "Tilt and emotions".
        default: break;
        }
    }
    return raw::valueOf(weaknessTitles, value);
}

// The beginner list holds the three weaknesses with beginner wording plus unsure. Pass the same
// level to title() when labelling these options, or a beginner sees the standard texts.
std::vector<StatedWeakness> statedWeaknessOptions(std::optional<StatedExperienceLevel> level) {
    if (level == StatedExperienceLevel::beginner)
        return {StatedWeakness::preflop, StatedWeakness::postflop, StatedWeakness::callingTooWide,
                StatedWeakness::unsure};
    // Intermediate, advanced and unanswered levels all get the full set of eight. The vector is a
    // fresh copy, so a caller may reorder or trim it without affecting the shared array.
    return {statedWeaknessAllCases.begin(), statedWeaknessAllCases.end()};
}

std::string_view rawValue(StatedMotivation value) { return raw::valueOf(motivationTable, value); }
std::optional<StatedMotivation> statedMotivationFromRaw(std::string_view text) {
    return raw::caseOf(motivationTable, text);
}
OXA_RAW_VALUE_CODERS(StatedMotivation, motivationTable, "StatedMotivation")
std::string_view title(StatedMotivation value) { return raw::valueOf(motivationTitles, value); }

std::string_view rawValue(StatedTiltProneness value) { return raw::valueOf(tiltTable, value); }
// Returns an optional so that the caller can tell an unknown text from a real answer, instead of
// having a default such as "sometimes" put in its place.
std::optional<StatedTiltProneness> statedTiltPronenessFromRaw(std::string_view text) {
    return raw::caseOf(tiltTable, text);
}
OXA_RAW_VALUE_CODERS(StatedTiltProneness, tiltTable, "StatedTiltProneness")
std::string_view title(StatedTiltProneness value) { return raw::valueOf(tiltTitles, value); }

std::string_view rawValue(StatedCoachTone value) { return raw::valueOf(statedPlayerProfileToneTable, value); }
std::optional<StatedCoachTone> statedCoachToneFromRaw(std::string_view text) { return raw::caseOf(statedPlayerProfileToneTable, text); }
OXA_RAW_VALUE_CODERS(StatedCoachTone, statedPlayerProfileToneTable, "StatedCoachTone")
std::string_view title(StatedCoachTone value) { return raw::valueOf(toneTitles, value); }
// Only coach tone and experience level have subtitles; a subtitle for another enum would need a
// table of its own first.
std::string_view subtitle(StatedCoachTone value) { return raw::valueOf(toneSubtitles, value); }

std::string_view rawValue(StatedPlayerProfile::Source value) { return raw::valueOf(statedPlayerProfileSourceTable, value); }
std::optional<StatedPlayerProfile::Source> statedPlayerProfileSourceFromRaw(std::string_view text) {
    return raw::caseOf(statedPlayerProfileSourceTable, text);
}
// The enum is nested, so the qualified name is needed for the type, while the name string is the
// short "Source".
OXA_RAW_VALUE_CODERS(StatedPlayerProfile::Source, statedPlayerProfileSourceTable, "Source")

int StatedPlayerProfile::answeredCount() const {
    // Each has_value() converts to 0 or 1, so the result runs from 0 to 6. With only level, goal
    // and coach tone set, it is 3. Choosing unsure counts as an answer, because the optional then
    // holds a value. capturedAt and source are left out, as they describe the record and not the
    // player. A new question has to be added to this sum by hand.
    return int(experienceLevel.has_value()) + int(primaryGoal.has_value()) + int(selfPerceivedWeakness.has_value()) +
           int(motivation.has_value()) + int(tiltProneness.has_value()) + int(coachTone.has_value());
}

// The coders below cover the six answers plus capturedAt and source. The member names are passed
// as they stand, so a new member takes no part in the JSON until it is added to that list.
OXA_JSON_DEFAULTED(StatedPlayerProfile, source)
OXA_JSON_CODERS(StatedPlayerProfile, experienceLevel, primaryGoal, selfPerceivedWeakness, motivation, tiltProneness,
                coachTone, capturedAt, source)

} // namespace oxa
