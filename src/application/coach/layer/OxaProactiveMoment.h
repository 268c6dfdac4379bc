#pragma once

#include "application/memory/OxaProactiveMomentTrigger.h"
#include "support/Uuid.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace oxa {

// A short suggestion the coach offers on its own right after something happened: an import
// brought new hands, or a drill showed a weakness that keeps coming back. Made only by the
// builders below; the app model shows at most one.
struct OxaProactiveMoment {
    using Trigger = OxaProactiveMomentTrigger;

    struct Action {
        struct OpenLeak {
            std::string leakID;
            friend bool operator==(const OpenLeak&, const OpenLeak&) = default;
        };
        struct OpenDashboard {
            friend bool operator==(const OpenDashboard&, const OpenDashboard&) = default;
        };
        std::variant<OpenLeak, OpenDashboard> value;
        friend bool operator==(const Action&, const Action&) = default;
    };

    // What the drill moment reads of a finished drill: the leak it drilled and its answers.
    struct DrillOutcome {
        std::string leakID;
        size_t answers = 0;
        size_t correctAnswers = 0;
    };

    static constexpr std::string_view dismissTitle = "Not now";
    static constexpr std::string_view dismissAccessibilityLabel = "Dismiss OXA suggestion";

    Uuid id;
    Trigger trigger = Trigger::importComplete;
    std::string title;
    std::string message;
    std::string primaryActionTitle;
    Action action;
    std::optional<std::string> leakID;
    std::optional<int> handsImported;
    std::optional<int> accuracyPercent;

    // The moment of a finished import, whatever the count; the files it could not import, when
    // there are any, are counted after its message.
    static OxaProactiveMoment importComplete(int handsImported, int failedFiles = 0);
    // importComplete when the import added at least one hand.
    static std::optional<OxaProactiveMoment> afterImport(int handsImported, int failedFiles = 0);
    static OxaProactiveMoment drillPattern(std::string leakID, const std::string& displayName, int accuracyPercent);
    // A moment when the drill had at least two answers, two of them wrong, and under 80 %
    // correct.
    static std::optional<OxaProactiveMoment> afterDrill(const DrillOutcome& drill, const std::string& displayName);

    friend bool operator==(const OxaProactiveMoment&, const OxaProactiveMoment&) = default;
};

} // namespace oxa
