#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// The step kind lesson telemetry reports; "complete" once the lesson is done.
enum class AcademyLessonTelemetryStepKind { explain, check, complete };

inline constexpr std::array<AcademyLessonTelemetryStepKind, 3> allAcademyLessonTelemetryStepKinds{
    AcademyLessonTelemetryStepKind::explain, AcademyLessonTelemetryStepKind::check,
    AcademyLessonTelemetryStepKind::complete};

// "explain", "check", "complete"; matched exactly.
std::string_view rawValue(AcademyLessonTelemetryStepKind value);
std::optional<AcademyLessonTelemetryStepKind> academyLessonTelemetryStepKindFromRaw(std::string_view raw);

} // namespace oxa
