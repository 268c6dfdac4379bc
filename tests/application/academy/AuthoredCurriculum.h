#pragma once

// The envelope the local service publishes on a fresh state folder, made of the two curriculum
// files we author (tools/devservice/curriculum in the source tree) found in `folder`. The
// benchmarks and the gallery name the folder themselves; tests read it through
// AuthoredCurriculumEnvelope.h.

#include "support/Json.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace oxa::testing {

// Throws when a file is missing or is not JSON.
inline std::string authoredCurriculumEnvelope(const std::filesystem::path& folder) {
    const auto read = [&folder](const char* name) {
        const std::filesystem::path path = folder / name;
        std::ifstream file(path, std::ios::binary);
        if (!file) throw std::runtime_error("missing authored curriculum file " + path.string());
        return Json::parse(std::string(std::istreambuf_iterator<char>(file), {}));
    };
    const Json structure = read("curriculum.v1.json");
    return Json{{"structure", structure},
                {"copy", read("curriculum_copy.en.v1.json")},
                {"curriculum_version", structure.at("curriculumVersion")},
                {"checksum", "authored"}}
        .dump();
}

} // namespace oxa::testing
