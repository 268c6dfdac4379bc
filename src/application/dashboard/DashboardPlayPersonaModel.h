#pragma once

#include "application/practice/PlayPersona.h"
#include "support/Json.h"

#include <string>
#include <string_view>

namespace oxa {

// One opponent entry of the practice card; identified in its list by the persona's raw value.
struct DashboardPlayPersonaModel {
    PlayPersona persona = PlayPersona::callingStation;
    std::string title;
    std::string subtitle;

    std::string_view id() const { return rawValue(persona); }

    friend bool operator==(const DashboardPlayPersonaModel&, const DashboardPlayPersonaModel&) = default;
};

// "id", "persona", "title", "subtitle".
void to_json(Json& json, const DashboardPlayPersonaModel& model);

} // namespace oxa
