/*
 * Builds the suggestions the coach makes after an import or a drill. The two "after" functions are
 * gates that return nothing when there is too little to tell; past the gate they call the
 * builders, which check no threshold themselves. Each moment gets a fresh random id, so two with
 * the same text still compare unequal.
 */
#include "application/coach/layer/OxaProactiveMoment.h"

#include "application/import/ImportFeedbackPresenter.h"
#include "support/NumberText.h"

#include <cmath>
#include <fmt/format.h>

namespace oxa {

OxaProactiveMoment OxaProactiveMoment::importComplete(int handsImported, int failedFiles) {
    // Grouped with commas whatever the desktop's locale: "1,000".
    std::string message = fmt::format("OXAPoker added {} new {}. Open Dashboard to see what changed.",
                                      number::grouped(handsImported, 0, 0), handsImported == 1 ? "hand" : "hands");
    // The files the same import refused are told with its hands, never left for a success to hide.
    if (failedFiles > 0) message += " " + ImportFeedbackPresenter::failedFilesSentence(failedFiles);
    // The values follow the header's field order; the last two are both optional ints, so swapping
    // them would still compile.
    return {Uuid::random(),
            Trigger::importComplete,
            "Done importing",
            std::move(message),
            "Show Dashboard",
            {Action::OpenDashboard{}},
            std::nullopt,
            handsImported,
            std::nullopt};
}

std::optional<OxaProactiveMoment> OxaProactiveMoment::afterImport(int handsImported, int failedFiles) {
    // An import that added no hands gives no moment, even when files failed.
    if (handsImported < 1) return std::nullopt;
    return importComplete(handsImported, failedFiles);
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

std::optional<OxaProactiveMoment> OxaProactiveMoment::afterDrill(const DrillOutcome& drill,
                                                                 const std::string& displayName) {
    // The first test also keeps the division below away from zero. Counts are unsigned, so
    // correctAnswers must not exceed answers.
    if (drill.answers < 2 || drill.answers - drill.correctAnswers < 2) return std::nullopt;
    const double accuracy = static_cast<double>(drill.correctAnswers) / static_cast<double>(drill.answers);
    if (accuracy >= 0.8) return std::nullopt;
    // The limit is checked before rounding: 7 of 10 gives 70, and 39 of 49 passes at about 0.796
    // yet is reported as 80.
    return drillPattern(drill.leakID, displayName, static_cast<int>(std::round(accuracy * 100)));
}

} // namespace oxa
