#pragma once

#include "support/Json.h"

#include <optional>
#include <string_view>

namespace oxa {

// The application's icon vocabulary. Presenters name icons by case; the views map each
// stored value to its picture, so two icons are equal when their stored values are.
enum class PresentationIcon {
    award,
    bookOpen,
    chartNoAxesColumn,
    check,
    circleDollarSign,
    fileInput,
    flame,
    folderOpen,
    hourglass,
    list,
    scanLine,
    sparkles,
    triangleAlert,
    trophy,
    userRoundSearch,
    x,
};

// The stored value is the case name ("bookOpen").
std::string_view rawValue(PresentationIcon icon);
std::optional<PresentationIcon> presentationIconFromRaw(std::string_view raw);
void to_json(Json& json, const PresentationIcon& icon);
void from_json(const Json& json, PresentationIcon& icon);

} // namespace oxa
