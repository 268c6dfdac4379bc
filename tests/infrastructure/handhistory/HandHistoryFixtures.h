#pragma once

#include "support/Files.h"

#include <filesystem>
#include <string>

namespace oxa::testing {

inline std::filesystem::path handHistoryFixture(const std::string& relativePath) {
    return std::filesystem::path(OXA_TEST_FIXTURES_DIR) / "handhistory" / relativePath;
}

inline std::string readHandHistoryFixture(const std::string& relativePath) {
    return readWholeFile(handHistoryFixture(relativePath));
}

} // namespace oxa::testing
