#pragma once

#include "support/Json.h"

#include <string>

namespace oxa {

// The style card of the dashboard: the style read's name and one line under it.
struct DashboardStyleModel {
    std::string title;
    std::string detail;

    friend bool operator==(const DashboardStyleModel&, const DashboardStyleModel&) = default;
};

// "title", "detail".
void to_json(Json& json, const DashboardStyleModel& model);

} // namespace oxa
