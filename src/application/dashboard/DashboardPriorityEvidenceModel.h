#pragma once

#include "application/dashboard/DashboardLeakHeroModel.h"
#include "support/Json.h"

namespace oxa {

// The first slot of the dashboard home page: the hero card of the priority leak.
struct DashboardPriorityEvidenceModel {
    DashboardLeakHeroModel leak;

    friend bool operator==(const DashboardPriorityEvidenceModel&, const DashboardPriorityEvidenceModel&) = default;
};

// "leak".
void to_json(Json& json, const DashboardPriorityEvidenceModel& model);

} // namespace oxa
