#pragma once

#include "application/presentation/PresentationIcon.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace oxa {

// The three sections of the admin console, in the order the sidebar lists them. The raw value
// ("Users", "Feedback", "Curriculum") is also the title and the identity.
enum class AdminCategory { users, feedback, curriculum };

inline constexpr std::array<AdminCategory, 3> allAdminCategories{AdminCategory::users, AdminCategory::feedback,
                                                                  AdminCategory::curriculum};

std::string_view rawValue(AdminCategory category);
// Exactly the three raw values, case-sensitive.
std::optional<AdminCategory> adminCategoryFromRaw(std::string_view raw);
std::string_view title(AdminCategory category);
// users, messageSquare, bookOpen.
PresentationIcon icon(AdminCategory category);

// The period the users list and the timeline cover; the raw value is the number of days.
enum class AdminTelemetryWindow { sevenDays, thirtyDays };

inline constexpr std::array<AdminTelemetryWindow, 2> allAdminTelemetryWindows{AdminTelemetryWindow::sevenDays,
                                                                               AdminTelemetryWindow::thirtyDays};

// 7 or 30.
int64_t days(AdminTelemetryWindow window);
// Exactly 7 or 30.
std::optional<AdminTelemetryWindow> adminTelemetryWindowFromDays(int64_t days);
// "7 Days", "30 Days".
std::string_view title(AdminTelemetryWindow window);

} // namespace oxa
