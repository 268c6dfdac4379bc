/*
 * Builds the five survey questions for a stated profile and writes a single answer back into a
 * copy of it. The ids given out by questions() are the strings
 * onboardingProfileFieldFromQuestionID recognises, so a question's id and the value of the chosen
 * option can be passed straight to answering(). No state is kept between calls; the caller holds
 * the profile and replaces it with the returned one. The functions at the end encode options and
 * questions as JSON.
 */
#include "application/onboarding/OnboardingSurvey.h"

#include "support/JsonFields.h"

namespace oxa {
namespace OnboardingSurvey {
namespace {

template <typename Answer> OnboardingSurveyOption plainOption(Answer answer) {
    return {std::string(rawValue(answer)), std::string(title(answer)), std::nullopt};
}

// Works only for answer types that also have a subtitle overload; here those are the level and the
// coach tone.
template <typename Answer> OnboardingSurveyOption explainedOption(Answer answer) {
    return {std::string(rawValue(answer)), std::string(title(answer)), std::string(subtitle(answer))};
}

} // namespace

// An empty optional never equals beginner, so a missing level takes the second wording without a
// check of its own.
std::string_view weaknessQuestionTitle(std::optional<StatedExperienceLevel> level) {
    return level == StatedExperienceLevel::beginner ? "What part of the game feels most confusing?"
                                                    : "What do you think is your biggest weakness?";
}

OnboardingSurveyOption weaknessOption(StatedWeakness weakness, std::optional<StatedExperienceLevel> level) {
    return {std::string(rawValue(weakness)), std::string(title(weakness, level)), std::nullopt};
}

std::vector<OnboardingSurveyQuestion> questions(const StatedPlayerProfile& profile) {
    const std::optional<StatedExperienceLevel> level = profile.experienceLevel;

    OnboardingSurveyQuestion experience{"experienceLevel", std::string(experienceQuestionTitle), {}};
    for (const StatedExperienceLevel answer : statedExperienceLevelAllCases)
        experience.options.push_back(explainedOption(answer));

    OnboardingSurveyQuestion motivation{"motivation", std::string(motivationQuestionTitle), {}};
    for (const StatedMotivation answer : statedMotivationAllCases) motivation.options.push_back(plainOption(answer));

    OnboardingSurveyQuestion goal{"primaryGoal", std::string(goalQuestionTitle), {}};
    // appendingIfMissing returns a new list by value, and the range-for keeps that list alive for
    // the whole loop.
    for (const StatedPrimaryGoal answer : appendingIfMissing(statedPrimaryGoalOptions(level), profile.primaryGoal))
        goal.options.push_back(plainOption(answer));

    // The level is used three times for this question: for the title, for the answers offered and
    // for the label of each answer.
    OnboardingSurveyQuestion weakness{"selfPerceivedWeakness", std::string(weaknessQuestionTitle(level)), {}};
    for (const StatedWeakness answer :
         appendingIfMissing(statedWeaknessOptions(level), profile.selfPerceivedWeakness))
        weakness.options.push_back(weaknessOption(answer, level));

    OnboardingSurveyQuestion tone{"coachTone", std::string(coachToneQuestionTitle), {}};
    for (const StatedCoachTone answer : statedCoachToneAllCases) tone.options.push_back(explainedOption(answer));

    return {experience, motivation, goal, weakness, tone};
}

// Changes one field and leaves the rest as they were. A new level therefore keeps a goal or
// weakness chosen under the old one, which is why questions() appends stored answers its lists
// lack.
std::optional<StatedPlayerProfile> answering(const StatedPlayerProfile& profile, std::string_view questionID,
                                             std::string_view value) {
    // Takes a pointer to the profile member and the parsed optional. A value the parser rejects
    // ends in no profile at all, so a bad value can't clear an answer already stored.
    const auto set = [&profile](auto field, const auto& parsed) -> std::optional<StatedPlayerProfile> {
        if (!parsed) return std::nullopt;
        StatedPlayerProfile answered = profile;
        answered.*field = parsed;
        return answered;
    };
    const std::optional<OnboardingProfileField> field = onboardingProfileFieldFromQuestionID(questionID);
    if (!field) return std::nullopt;
    switch (*field) {
    case OnboardingProfileField::experience:
        return set(&StatedPlayerProfile::experienceLevel, statedExperienceLevelFromRaw(value));
    case OnboardingProfileField::goal: return set(&StatedPlayerProfile::primaryGoal, statedPrimaryGoalFromRaw(value));
    case OnboardingProfileField::weakness:
        return set(&StatedPlayerProfile::selfPerceivedWeakness, statedWeaknessFromRaw(value));
    case OnboardingProfileField::motivation:
        return set(&StatedPlayerProfile::motivation, statedMotivationFromRaw(value));
    case OnboardingProfileField::tone: return set(&StatedPlayerProfile::coachTone, statedCoachToneFromRaw(value));
    }
    return std::nullopt;
}

} // namespace OnboardingSurvey

// These literals must stay equal to the ids used in questions(). The comparison is exact, so
// "primarygoal" gives none.
std::optional<OnboardingProfileField> onboardingProfileFieldFromQuestionID(std::string_view questionID) {
    if (questionID == "experienceLevel") return OnboardingProfileField::experience;
    if (questionID == "primaryGoal") return OnboardingProfileField::goal;
    if (questionID == "selfPerceivedWeakness") return OnboardingProfileField::weakness;
    if (questionID == "motivation") return OnboardingProfileField::motivation;
    if (questionID == "coachTone") return OnboardingProfileField::tone;
    return std::nullopt;
}

// An absent supporting text travels as null rather than being left out.
OXA_JSON_FIELDS(OnboardingSurveyOption, value, label)
void to_json(Json& json, const OnboardingSurveyOption& option) {
    json::encodeFields(json, option);
    // The field list above names only value and label, so this key is written separately and is
    // present in both cases.
    json["supportingText"] = option.supportingText ? Json(*option.supportingText) : Json();
}

OXA_JSON_ENCODER(OnboardingSurveyQuestion, id, title, options)

} // namespace oxa
