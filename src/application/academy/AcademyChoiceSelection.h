#pragma once

#include "application/command/CommandResult.h"
#include "domain/academy/AcademyCheckAttempt.h"

#include <string>
#include <variant>
#include <vector>

namespace oxa {

// Whether a picked response is a whole answer or one element of a collected selection.
namespace AcademyChoiceSelection {

struct Answer {
    std::vector<std::string> responseIDs;
    friend bool operator==(const Answer&, const Answer&) = default;
};
struct Collected {
    CommandResult result;
    friend bool operator==(const Collected&, const Collected&) = default;
};
using Outcome = std::variant<Answer, Collected>;

// Single-answer kinds answer at once; a multiple selection toggles the id, a sequence appends
// it once. Touches nothing but `selection`.
Outcome select(const std::string& responseID, const std::string& label, AcademyCheckKind kind,
               std::vector<std::string>& selection);

} // namespace AcademyChoiceSelection
} // namespace oxa
