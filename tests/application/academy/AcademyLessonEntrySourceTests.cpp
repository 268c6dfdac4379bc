/*
 * Checks the conversion between entry sources and their raw strings in both directions.
 */
#include "application/academy/AcademyLessonEntrySource.h"

#include <gtest/gtest.h>

namespace oxa::testing {
namespace {

// Telemetry reports the source by its raw value; only the five exact strings make a source.
TEST(AcademyLessonEntrySource, ReadsOnlyItsFiveRawValuesExactly) {
    // The last four rows hold near misses: empty, a capital letter, the enumerator's own spelling
    // and a leading space. Reading neither trims nor folds case.
    const std::vector<std::pair<std::string, std::optional<AcademyLessonEntrySource>>> rows = {
        {"learn_path", AcademyLessonEntrySource::learnPath},
        {"home", AcademyLessonEntrySource::home},
        {"leak_deep_dive", AcademyLessonEntrySource::leakDeepDive},
        {"oxa", AcademyLessonEntrySource::oxa},
        {"lesson_completion", AcademyLessonEntrySource::lessonCompletion},
        {"", std::nullopt},
        {"Oxa", std::nullopt},
        {"learnPath", std::nullopt},
        {" home", std::nullopt},
    };
    for (const auto& [raw, source] : rows) EXPECT_EQ(academyLessonEntrySourceFromRaw(raw), source) << raw;

    std::vector<std::string> written;
    // Writing goes through the list of all sources, so a source added to that list, or moved
    // within it, fails here until the expected strings follow.
    for (AcademyLessonEntrySource source : allAcademyLessonEntrySources) written.emplace_back(rawValue(source));
    EXPECT_EQ(written, (std::vector<std::string>{"learn_path", "home", "leak_deep_dive", "oxa", "lesson_completion"}));
}

} // namespace
} // namespace oxa::testing
