#pragma once

#include "application/academy/AcademyLessonTelemetryEvent.h"
#include "application/academy/AcademyLessonTelemetryStepKind.h"
#include "application/academy/AcademySessionProgress.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// Derives a lesson screen's usage events at each moment of the lesson; remembers only the
// last step view it reported, so a step is reported again only when its kind or id changes.
struct AcademyLessonTelemetry {
    std::optional<std::string> viewedStepKey;

    std::vector<AcademyLessonTelemetryEvent> stepViewedEvents(const AcademyLessonSession& session);
    std::vector<AcademyLessonTelemetryEvent> startEvents(const AcademyLessonSession& session, bool isNewAttempt,
                                                         AcademyLessonEntrySource source);
    static std::vector<AcademyLessonTelemetryEvent> completionEvents(const AcademyCheckAnswerResult& result);
    std::vector<AcademyLessonTelemetryEvent> advanceEvents(const AcademySessionProgress& before,
                                                           const AcademySessionProgress& after);
    static std::vector<AcademyLessonTelemetryEvent> abandonEvents(const AcademySessionProgress& state);

    // "complete" once done, "check" on a check step, else "explain".
    static AcademyLessonTelemetryStepKind stepKind(const AcademyLessonSession& session);
};

} // namespace oxa
