#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// The kind of a lesson step: teaching, or a check to answer.
enum class AcademyLessonStepKind { explain, check };

inline constexpr std::array<AcademyLessonStepKind, 2> allAcademyLessonStepKinds{
    AcademyLessonStepKind::explain, AcademyLessonStepKind::check};

// "explain", "check"; matched exactly.
std::string_view rawValue(AcademyLessonStepKind value);
std::optional<AcademyLessonStepKind> academyLessonStepKindFromRaw(std::string_view raw);

} // namespace oxa
