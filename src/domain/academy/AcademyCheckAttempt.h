#pragma once

#include "support/Date.h"
#include "support/Json.h"
#include "support/Uuid.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// The kinds of understanding check a lesson step can carry.
enum class AcademyCheckKind { identifyAnchor, singleChoice, multipleSelection, sequence, pokerDecision };

std::string_view rawValue(AcademyCheckKind kind);
std::optional<AcademyCheckKind> academyCheckKindFromRaw(std::string_view raw);
// The raw string exactly; any other string fails with a data-corrupted error.
void to_json(Json& json, const AcademyCheckKind& kind);
void from_json(const Json& json, AcademyCheckKind& kind);

// One answer given to an understanding check; attempts are only ever added.
struct AcademyCheckAttempt {
    Uuid id;
    Uuid lessonAttemptID;
    std::string lessonID;
    std::string checkID;
    std::vector<std::string> conceptIDs;
    AcademyCheckKind kind = AcademyCheckKind::singleChoice;
    std::vector<std::string> responseIDs; // in submitted order
    bool isCorrect = false;
    bool usedHint = false;
    std::string contentVersion;
    Date answeredAt;

    friend bool operator==(const AcademyCheckAttempt&, const AcademyCheckAttempt&) = default;
};

} // namespace oxa
