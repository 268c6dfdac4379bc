/*
 * Turns path macros, which must be defined when this source is compiled, into
 * std::filesystem::path values. A missing macro stops the build here; whether a path exists is not
 * checked at run time.
 */
#include "TestPaths.h"

namespace oxa::test {

std::filesystem::path sourceDir() { return OXA_SOURCE_DIR; }
std::filesystem::path fixturesDir() { return OXA_TEST_FIXTURES_DIR; }
std::filesystem::path devServicePath() { return OXA_DEVSERVICE_PATH; }
std::filesystem::path sessionProbePath() { return OXA_SESSION_PROBE_PATH; }
std::filesystem::path shellProbePath() { return OXA_SHELL_PROBE_PATH; }
std::filesystem::path locationPickerProbePath() { return OXA_LOCATION_PICKER_PROBE_PATH; }
std::filesystem::path hugePageProbePath() { return OXA_HUGE_PAGE_PROBE_PATH; }
std::filesystem::path appPath() { return OXA_APP_PATH; }

} // namespace oxa::test
