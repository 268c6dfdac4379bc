#pragma once

#include "support/Json.h"

#include <cstdint>
#include <string>

namespace oxa {

// One rank of the curriculum; the learner holds it from `minimumCompletedLessons` completed
// lessons on.
struct AcademyRankDefinition {
    std::string id;
    std::string title;
    int64_t minimumCompletedLessons = 0;

    friend bool operator==(const AcademyRankDefinition&, const AcademyRankDefinition&) = default;
};

// Keys are the field names, all required.
void to_json(Json& json, const AcademyRankDefinition& rank);
void from_json(const Json& json, AcademyRankDefinition& rank);

} // namespace oxa
