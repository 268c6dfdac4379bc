#pragma once

#include "infrastructure/resources/BundledResourceLoaderError.h"

#include <string_view>

namespace oxa {

struct BundledLeakResource {
    static constexpr std::string_view noun = "leak";
};

// A shipped leak, grading or strategy-policy file that is not where the installation should
// have put it.
using LeakResourceLoaderError = BundledResourceLoaderError<BundledLeakResource>;

} // namespace oxa
