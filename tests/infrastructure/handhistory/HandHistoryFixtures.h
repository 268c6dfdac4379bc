/*
 * Locates and reads the hand-history fixtures for the tests, with paths given relative to the
 * handhistory folder among the fixtures.
 */
#pragma once

#include "support/Files.h"
#include "TestPaths.h"

#include <filesystem>
#include <string>

namespace oxa::testing {

inline std::filesystem::path handHistoryFixture(const std::string& relativePath) {
    return oxa::test::fixturesDir() / "handhistory" / relativePath;
}

inline std::string readHandHistoryFixture(const std::string& relativePath) {
    return readWholeFile(handHistoryFixture(relativePath));
}

} // namespace oxa::testing
