#pragma once

#include "support/UserFacingError.h"

#include <string>

namespace oxa {

// Why the leak catalogue could not be built. The description is the finished sentence shown
// to the player (and logged when an account cannot start).
class LeakCatalogError : public UserFacingError {
public:
    enum class Case { duplicateLeakSpecID, invalidThresholdOverrides, missingThreshold };

    // "Duplicate leak spec id '<id>' found in leaks.v1.json."
    static LeakCatalogError duplicateLeakSpecID(std::string leakId);
    // "Invalid leak threshold override JSON: <decoder description>"
    static LeakCatalogError invalidThresholdOverrides(std::string decoderDescription);
    // "Leak '<id>' has no threshold in the grading rulebook."
    static LeakCatalogError missingThreshold(std::string leakId);

    Case errorCase() const { return case_; }
    // The leak id, or for invalid overrides the decoder's description.
    const std::string& payload() const { return payload_; }
    const std::string& errorDescription() const { return description(); }

    friend bool operator==(const LeakCatalogError& a, const LeakCatalogError& b) {
        return a.case_ == b.case_ && a.payload_ == b.payload_;
    }

private:
    LeakCatalogError(Case errorCase, std::string payload, std::string description);

    Case case_;
    std::string payload_;
};

} // namespace oxa
