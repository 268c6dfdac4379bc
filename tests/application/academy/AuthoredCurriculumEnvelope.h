#pragma once

// The envelope the local service publishes on a fresh state folder: the curriculum we author in
// tools/devservice/curriculum, read from the source tree once per test run.

#include "TestPaths.h"
#include "application/academy/AuthoredCurriculum.h"

#include <string>

namespace oxa::testing {

inline const std::string& authoredCurriculumEnvelope() {
    static const std::string envelope =
        authoredCurriculumEnvelope(oxa::test::sourceDir() / "tools/devservice/curriculum");
    return envelope;
}

// The version label the authored files carry, which every new curriculum version changes.
inline std::string authoredCurriculumVersion() {
    return Json::parse(authoredCurriculumEnvelope()).at("curriculum_version").get<std::string>();
}

} // namespace oxa::testing
