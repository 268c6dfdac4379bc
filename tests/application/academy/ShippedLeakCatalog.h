#pragma once

// The leak catalogue and rulebook the application ships, read from the source tree.

#include "TestPaths.h"
#include "application/leakanalysis/LeakSpecRegistry.h"
#include "application/leakanalysis/LeakCatalogTestSupport.h"

#include <fstream>
#include <sstream>

namespace oxa::testing {

inline std::string shippedResourceText(const std::string& relativePath) {
    std::ifstream file(oxa::test::sourceDir() / "resources" / relativePath, std::ios::binary);
    if (!file) throw std::runtime_error("missing shipped resource " + relativePath);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// With `withLessons` false, the leaks name no lesson: a catalogue any small curriculum joins.
inline LeakSpecRegistry shippedLeakRegistry(bool withLessons = true) {
    MemoryLeakResources resources;
    Json leaks = Json::parse(shippedResourceText("LeakSpecs/leaks.v1.json"));
    if (!withLessons)
        for (Json& leak : leaks["leaks"]) leak.erase("academyLessonId");
    resources.files["leaks.v1.json"] = leaks.dump();
    resources.files["grading_rulebook.v1.json"] = shippedResourceText("Grading/grading_rulebook.v1.json");
    return LeakSpecRegistry::load(resources, std::nullopt, "");
}

} // namespace oxa::testing
