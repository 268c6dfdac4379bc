/*
 * Maps the admin sections and telemetry periods to and from their raw values, and to the titles
 * and icons shown for them. The sections use one table for both directions, so changing a name
 * there changes the title and the accepted text together.
 */
#include "application/admin/AdminCategory.h"

#include "support/RawValues.h"

namespace oxa {
namespace {

constexpr raw::Table<AdminCategory, 3> adminCategoryValues{{
    {AdminCategory::users, "Users"},
    {AdminCategory::feedback, "Feedback"},
    {AdminCategory::curriculum, "Curriculum"},
}};

} // namespace

std::string_view rawValue(AdminCategory category) { return raw::valueOf(adminCategoryValues, category); }

std::optional<AdminCategory> adminCategoryFromRaw(std::string_view raw) {
    return raw::caseOf(adminCategoryValues, raw);
}

std::string_view title(AdminCategory category) { return rawValue(category); }

PresentationIcon icon(AdminCategory category) {
    switch (category) {
    case AdminCategory::users: return PresentationIcon::users;
    case AdminCategory::feedback: return PresentationIcon::messageSquare;
    case AdminCategory::curriculum: return PresentationIcon::bookOpen;
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return PresentationIcon::users;
}

int64_t days(AdminTelemetryWindow window) { return window == AdminTelemetryWindow::thirtyDays ? 30 : 7; }

std::optional<AdminTelemetryWindow> adminTelemetryWindowFromDays(int64_t days) {
    if (days == 7) return AdminTelemetryWindow::sevenDays;
    if (days == 30) return AdminTelemetryWindow::thirtyDays;
    // Other day counts are refused, not rounded: 14 gives nullopt.
    return std::nullopt;
}

std::string_view title(AdminTelemetryWindow window) {
    return window == AdminTelemetryWindow::thirtyDays ? "30 Days" : "7 Days";
}

} // namespace oxa
