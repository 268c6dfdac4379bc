#pragma once

#include "support/Json.h"

#include <optional>
#include <string>

namespace oxa {

// The one-line footer under the dashboard: when hand histories were last scanned or imported.
struct DashboardFooterModel {
    std::optional<std::string> lastImportText;

    friend bool operator==(const DashboardFooterModel&, const DashboardFooterModel&) = default;
};

// "lastImportText" only when present.
void to_json(Json& json, const DashboardFooterModel& model);

} // namespace oxa
