#pragma once

#include <array>
#include <optional>
#include <string>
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

// Where a lesson start came from, and the leak whose deep dive led to it.
struct AcademyLessonEntryContext {
    AcademyLessonEntrySource source = AcademyLessonEntrySource::learnPath;
    std::optional<std::string> relatedLeakID;

    // A lesson restarted from the Learn tab.
    static const AcademyLessonEntryContext learnPath;

    friend bool operator==(const AcademyLessonEntryContext&, const AcademyLessonEntryContext&) = default;
};

inline const AcademyLessonEntryContext AcademyLessonEntryContext::learnPath{AcademyLessonEntrySource::learnPath,
                                                                           std::nullopt};

} // namespace oxa
