// Feeds arbitrary bytes to the reader of the curriculum the service publishes: the envelope,
// its structure and copy files, the catalogue built from them and its join with the shipped
// leak catalogue. The documented failures (JsonDecodingError, AcademyCatalogError) are
// expected; a crash, a hang or runaway memory on any input is a defect.

#include "application/academy/PublishedCurriculum.h"
#include "application/leakanalysis/LeakSpecRegistry.h"
#include "application/resources/LeakResourceLoading.h"
#include "support/Json.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// The leak catalogue and rulebook the application ships, from the source tree.
class SourceTreeLeakResources final : public oxa::LeakResourceLoading {
public:
    std::string loadLeakResource(std::string_view name) const override {
        const std::string folder = name == "grading_rulebook.v1.json" ? "Grading/" : "LeakSpecs/";
        std::ifstream file(std::string(OXA_SOURCE_DIR) + "/resources/" + folder + std::string(name), std::ios::binary);
        if (!file) throw std::runtime_error("missing shipped resource " + std::string(name));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

const oxa::LeakSpecRegistry& shippedLeaks() {
    static const oxa::LeakSpecRegistry leaks = oxa::LeakSpecRegistry::load(SourceTreeLeakResources{}, std::nullopt, "");
    return leaks;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    shippedLeaks();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view envelope(reinterpret_cast<const char*>(data), size);
    try {
        oxa::PublishedCurriculum::init(envelope, shippedLeaks());
    } catch (const oxa::JsonDecodingError&) {
    } catch (const oxa::AcademyCatalogError&) {
    }
    for (const std::string_view member : {"structure", "copy"}) {
        try {
            oxa::PublishedCurriculum::parse(member, envelope);
        } catch (const oxa::JsonDecodingError&) {
        } catch (const oxa::AcademyCatalogError&) {
        }
    }
    return 0;
}
