#pragma once

#include <string>
#include <string_view>

namespace oxa {

// Where the help topics come from; the help catalogue sees only bytes.
class HelpResourceLoading {
public:
    virtual ~HelpResourceLoading() = default;

    // The bytes of the resource with this complete file name ("help_topics.en.v1.json").
    // Throws when the resource is missing or cannot be read.
    virtual std::string loadHelpResource(std::string_view name) const = 0;
};

} // namespace oxa
