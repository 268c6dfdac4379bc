#pragma once

#include "application/presentation/UXAccentTone.h"
#include "support/Json.h"

#include <cstdint>
#include <string>

namespace oxa {

// One run of a styled headline. A headline is an ordered list of runs drawn without
// separators, so presenters put the spaces into the texts themselves.
struct UXHeadlineSegment {
    int64_t id = 0; // identity of the run within its headline; presenters number the runs
    std::string text;
    UXAccentTone tone = UXAccentTone::neutral;

    friend bool operator==(const UXHeadlineSegment&, const UXHeadlineSegment&) = default;
};

// "id", "text", "tone".
void to_json(Json& json, const UXHeadlineSegment& segment);

} // namespace oxa
