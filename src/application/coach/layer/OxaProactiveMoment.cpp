#include "application/coach/layer/OxaProactiveMoment.h"

#include "support/NumberText.h"

#include <cmath>
#include <fmt/format.h>

namespace oxa {

OxaProactiveMoment OxaProactiveMoment::importComplete(int handsImported) {
    return {Uuid::random(),
            Trigger::importComplete,
            "Done importing",
            // Grouped with commas whatever the desktop's locale: "1,000".
            fmt::format("OXAPoker added {} new {}. Open Dashboard to see what changed.",
                        number::grouped(handsImported, 0, 0), handsImported == 1 ? "hand" : "hands"),
            "Show Dashboard",
            {Action::OpenDashboard{}},
            std::nullopt,
            handsImported,
            std::nullopt};
}

std::optional<OxaProactiveMoment> OxaProactiveMoment::afterImport(int handsImported) {
    if (handsImported < 1) return std::nullopt;
    return importComplete(handsImported);
}

OxaProactiveMoment OxaProactiveMoment::drillPattern(std::string leakID, const std::string& displayName,
                                                    int accuracyPercent) {
    return {Uuid::random(),
            Trigger::drillComplete,
            "Review this pattern",
            "That drill exposed " + displayName + " again. Want to review the evidence hands?",
            "Review Evidence",
            {Action::OpenLeak{leakID}},
            leakID,
            std::nullopt,
            accuracyPercent};
}

std::optional<OxaProactiveMoment> OxaProactiveMoment::afterDrill(const DrillSession& session,
                                                                 const std::string& displayName) {
    size_t missed = 0;
    for (const DrillResult& result : session.results)
        if (!result.isCorrect) ++missed;
    if (session.results.size() < 2 || missed < 2) return std::nullopt;
    const double accuracy = session.accuracy();
    if (accuracy >= 0.8) return std::nullopt;
    return drillPattern(session.leakId, displayName, static_cast<int>(std::round(accuracy * 100)));
}

} // namespace oxa
