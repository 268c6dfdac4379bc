#pragma once

#include <string>
#include <string_view>

namespace oxa {

// Where the leak catalogue, its copy and the grading rulebook come from. The registries see
// only bytes, so tests hand them documents without an installed resource folder.
class LeakResourceLoading {
public:
    virtual ~LeakResourceLoading() = default;

    // The bytes of the resource with this complete file name ("leaks.v1.json"). Throws when the
    // resource is missing or cannot be read.
    virtual std::string loadLeakResource(std::string_view name) const = 0;
};

} // namespace oxa
