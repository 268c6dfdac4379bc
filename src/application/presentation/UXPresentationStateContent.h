#pragma once

#include "application/presentation/PresentationIcon.h"
#include "support/Json.h"

#include <optional>
#include <string>

namespace oxa {

// What a section shows instead of its data while it is forming, empty, loading or failed.
// An empty message and no message differ.
struct UXPresentationStateContent {
    std::optional<PresentationIcon> icon; // no picture when absent
    std::string title;                    // may be empty
    std::optional<std::string> message;

    friend bool operator==(const UXPresentationStateContent&, const UXPresentationStateContent&) = default;
};

// "title" always; "icon" and "message" only when present.
void to_json(Json& json, const UXPresentationStateContent& content);

} // namespace oxa
