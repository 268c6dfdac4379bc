/*
 * Converts the personalization of a lesson to and from its raw string and generates the JSON
 * coders on the same table.
 */
#include "application/academy/AcademyLessonPersonalization.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<AcademyLessonPersonalization, 2> personalizationTable{{
    {AcademyLessonPersonalization::deliveryOnly, "delivery_only"},
    {AcademyLessonPersonalization::playerConnected, "player_connected"},
}};
} // namespace

std::string_view rawValue(AcademyLessonPersonalization personalization) {
    return raw::valueOf(personalizationTable, personalization);
}
std::optional<AcademyLessonPersonalization> academyLessonPersonalizationFromRaw(std::string_view raw) {
    return raw::caseOf(personalizationTable, raw);
}
// The structure file's lessons are decoded through this coder, so renaming a raw string in the
// table makes existing curriculum files fail to load.
OXA_RAW_VALUE_CODERS(AcademyLessonPersonalization, personalizationTable, "AcademyLessonPersonalization")

} // namespace oxa
