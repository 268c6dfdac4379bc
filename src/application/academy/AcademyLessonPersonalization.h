#pragma once

#include "support/Json.h"

#include <optional>
#include <string_view>

namespace oxa {

// How a lesson is personalised: authored content only, or connected to the player's own hands.
enum class AcademyLessonPersonalization { deliveryOnly, playerConnected };

// "delivery_only", "player_connected".
std::string_view rawValue(AcademyLessonPersonalization personalization);
std::optional<AcademyLessonPersonalization> academyLessonPersonalizationFromRaw(std::string_view raw);
void to_json(Json& json, const AcademyLessonPersonalization& personalization);
void from_json(const Json& json, AcademyLessonPersonalization& personalization);

} // namespace oxa
