#pragma once

#include "infrastructure/resources/BundledResourceLoaderError.h"

#include <string_view>

namespace oxa {

struct BundledHelpResource {
    static constexpr std::string_view noun = "help";
};

// A shipped help file that is not where the installation should have put it.
using HelpResourceLoaderError = BundledResourceLoaderError<BundledHelpResource>;

} // namespace oxa
