#pragma once

#include "application/academy/AcademySessionProgress.h"
#include "application/command/AppState.h"

#include <string>
#include <vector>

namespace oxa {

// What the lesson commands may act on right now, from the lesson screen's state.
namespace LessonActivityStateBuilder {
LessonActivityState build(const AcademySessionProgress& progress, const std::vector<std::string>& selectedResponseIDs,
                          bool hasNextLesson);
} // namespace LessonActivityStateBuilder

} // namespace oxa
