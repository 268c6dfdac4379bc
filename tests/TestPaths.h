#pragma once

#include <filesystem>

namespace oxa::test {

// Where the tests find the source tree, their fixtures and the programs they start. Kept out of
// the compile lines of the test files (only TestPaths.cpp sees them), so a checkout elsewhere
// compiles the same lines and the compiler cache hits across checkouts.
std::filesystem::path sourceDir();
std::filesystem::path fixturesDir();
std::filesystem::path devServicePath();
std::filesystem::path sessionProbePath();
std::filesystem::path shellProbePath();
std::filesystem::path locationPickerProbePath();
std::filesystem::path hugePageProbePath();
std::filesystem::path appPath();

} // namespace oxa::test
