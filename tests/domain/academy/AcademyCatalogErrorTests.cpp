/*
 * Pins the sentences that Academy catalogue errors produce and how two errors compare. Each error
 * is built by a named factory function, and its values are quoted in the text.
 */
#include "domain/academy/AcademyCatalogError.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(AcademyCatalogErrorTest, Sentences) {
    // An empty search list still yields the full sentence, ending in "Searched: .", while two
    // paths are joined with a comma. The version of -3 shows that a negative number is printed as
    // it stands.
    const struct {
        AcademyCatalogError error;
        const char* sentence;
    } cases[] = {
        {AcademyCatalogError::missingResource("leaks.v1.json", {}), "Missing Academy resource 'leaks.v1.json'. Searched: ."},
        {AcademyCatalogError::missingResource("curriculum.v1.json", {"/a", "/b"}),
         "Missing Academy resource 'curriculum.v1.json'. Searched: /a, /b."},
        {AcademyCatalogError::unsupportedSchema("curriculum_copy.en.v1.json", 2),
         "Academy resource 'curriculum_copy.en.v1.json' uses unsupported schema version 2."},
        {AcademyCatalogError::unsupportedSchema("curriculum.v1.json", -3),
         "Academy resource 'curriculum.v1.json' uses unsupported schema version -3."},
        {AcademyCatalogError::versionMismatch("2025.1", "2025.2"),
         "Academy structure version '2025.1' does not match copy version '2025.2'."},
        {AcademyCatalogError::invalid("Published curriculum response has no content."),
         "Invalid Academy curriculum: Published curriculum response has no content."},
    };
    for (const auto& c : cases) EXPECT_EQ(c.error.description(), c.sentence);
}

TEST(AcademyCatalogErrorTest, EqualityComparesCaseAndValuesInOrder) {
    EXPECT_NE(AcademyCatalogError::invalid("a"), AcademyCatalogError::invalid("b"));
    // The same two paths in another order make a different error, so the search order is part of
    // its value.
    EXPECT_NE(AcademyCatalogError::missingResource("f", {"/a", "/b"}), AcademyCatalogError::missingResource("f", {"/b", "/a"}));
    EXPECT_EQ(AcademyCatalogError::versionMismatch("1", "2"), AcademyCatalogError::versionMismatch("1", "2"));
}

} // namespace
} // namespace oxa
