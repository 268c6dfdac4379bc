#pragma once

#include "domain/identity/AnalysisScope.h"

#include <optional>

namespace oxa {

// The dashboard read after an import. The import setup passes it through to the screens and
// reads only the scope it was built for.
struct DashboardSnapshot {
    std::optional<AnalysisScope> scope;

    friend bool operator==(const DashboardSnapshot&, const DashboardSnapshot&) = default;
};

} // namespace oxa
