#pragma once

#include "support/Json.h"

#include <optional>
#include <string_view>

namespace oxa {

// The phase of the open lesson screen: teaching, an open check, the check's feedback, done.
enum class AcademyLessonScreenPhase { teach, check, feedback, done };

// "teach", "check", "feedback", "done".
std::string_view rawValue(AcademyLessonScreenPhase phase);
std::optional<AcademyLessonScreenPhase> academyLessonScreenPhaseFromRaw(std::string_view raw);
void to_json(Json& json, const AcademyLessonScreenPhase& phase);
void from_json(const Json& json, AcademyLessonScreenPhase& phase);

} // namespace oxa
