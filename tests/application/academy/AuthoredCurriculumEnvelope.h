#pragma once

// The envelope the local service publishes on a fresh state folder: the curriculum we author in
// tools/devservice/curriculum, read from the source tree.

#include "TestPaths.h"
#include "support/Json.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace oxa::testing {

inline const std::string& authoredCurriculumEnvelope() {
    static const std::string envelope = [] {
        const auto read = [](const char* name) {
            std::ifstream file(oxa::test::sourceDir() / "tools/devservice/curriculum" / name, std::ios::binary);
            if (!file) throw std::runtime_error(std::string("missing authored curriculum file ") + name);
            return Json::parse(std::string(std::istreambuf_iterator<char>(file), {}));
        };
        const Json structure = read("curriculum.v1.json");
        return Json{{"structure", structure},
                    {"copy", read("curriculum_copy.en.v1.json")},
                    {"curriculum_version", structure.at("curriculumVersion")},
                    {"checksum", "authored"}}
            .dump();
    }();
    return envelope;
}

} // namespace oxa::testing
