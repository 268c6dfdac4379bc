#pragma once

#include "application/onboarding/OnboardingProfileField.h"
#include "domain/profile/StatedPlayerProfile.h"
#include "support/Json.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

struct OnboardingSurveyOption {
    std::string value; // the answer's raw value
    std::string label;
    std::optional<std::string> supportingText;

    friend bool operator==(const OnboardingSurveyOption&, const OnboardingSurveyOption&) = default;
};

struct OnboardingSurveyQuestion {
    std::string id; // the name of the stated-profile field it fills
    std::string title;
    std::vector<OnboardingSurveyOption> options;

    friend bool operator==(const OnboardingSurveyQuestion&, const OnboardingSurveyQuestion&) = default;
};

// The profile step's questionnaire. The goal and weakness questions follow the stated level;
// no level reads like the experienced ones.
namespace OnboardingSurvey {

inline constexpr std::string_view experienceQuestionTitle = "How would you describe your level?";
inline constexpr std::string_view motivationQuestionTitle = "Why do you play?";
inline constexpr std::string_view goalQuestionTitle = "What's your main goal right now?";
inline constexpr std::string_view coachToneQuestionTitle = "How should OXA coach you? (optional)";
std::string_view weaknessQuestionTitle(std::optional<StatedExperienceLevel> level);

// Level, motivation, goal, weakness and tone, in that order. A stored goal or weakness that the
// level does not offer is listed last, so the player still sees it.
std::vector<OnboardingSurveyQuestion> questions(const StatedPlayerProfile& profile);
OnboardingSurveyOption weaknessOption(StatedWeakness weakness, std::optional<StatedExperienceLevel> level);

// The profile with the question's answer set to the option's raw value; none when the question
// id or the value is not one the survey asks.
std::optional<StatedPlayerProfile> answering(const StatedPlayerProfile& profile, std::string_view questionID,
                                             std::string_view value);

} // namespace OnboardingSurvey

// The list with the value added at the end, unless it is absent or already there.
template <typename Element>
std::vector<Element> appendingIfMissing(std::vector<Element> list, const std::optional<Element>& value) {
    if (value && std::find(list.begin(), list.end(), *value) == list.end()) list.push_back(*value);
    return list;
}

// "experienceLevel" is experience, "primaryGoal" goal, "selfPerceivedWeakness" weakness,
// "motivation" and "coachTone" tone; any other id is none.
std::optional<OnboardingProfileField> onboardingProfileFieldFromQuestionID(std::string_view questionID);

void to_json(Json& json, const OnboardingSurveyOption& option);
void to_json(Json& json, const OnboardingSurveyQuestion& question);

} // namespace oxa
