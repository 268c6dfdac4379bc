#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// Where a lesson was started from.
enum class AcademyLessonEntrySource { learnPath, home, leakDeepDive, oxa, lessonCompletion };

inline constexpr std::array<AcademyLessonEntrySource, 5> allAcademyLessonEntrySources{
    AcademyLessonEntrySource::learnPath, AcademyLessonEntrySource::home,
    AcademyLessonEntrySource::leakDeepDive, AcademyLessonEntrySource::oxa,
    AcademyLessonEntrySource::lessonCompletion};

// "learn_path", "home", "leak_deep_dive", "oxa", "lesson_completion"; matched exactly.
std::string_view rawValue(AcademyLessonEntrySource value);
std::optional<AcademyLessonEntrySource> academyLessonEntrySourceFromRaw(std::string_view raw);

} // namespace oxa
