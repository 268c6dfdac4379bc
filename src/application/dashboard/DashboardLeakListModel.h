#pragma once

#include "application/dashboard/DashboardLeakRowModel.h"
#include "support/Json.h"

#include <cstdint>
#include <vector>

namespace oxa {

// The dashboard's ranked list of the other active leaks, best-ranked first.
struct DashboardLeakListModel {
    std::vector<DashboardLeakRowModel> rows;
    int64_t totalCount = 0; // the number of leaks the list was built from

    friend bool operator==(const DashboardLeakListModel&, const DashboardLeakListModel&) = default;
};

// "rows", "totalCount".
void to_json(Json& json, const DashboardLeakListModel& model);

} // namespace oxa
