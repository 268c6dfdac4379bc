#pragma once

#include "application/coach/contract/OxaActivityNarrating.h"
#include "application/drill/OxaDrillFacts.h"
#include "application/drill/DrillAttempt.h"

#include <memory>
#include <optional>
#include <string>

namespace oxa {

// Tells the coach what a drill on screen does: each question as it appears, each verdict and
// the recap, and the question that left the screen. It never keeps the coach alive and sends
// nothing while no coach is attached; what it sends is computed from the attempt at the call.
class DrillNarration {
public:
    DrillNarration(const DrillAttempt& attempt, std::string leakDisplayName);

    const std::string& activityID() const { return activityID_; }
    const std::string& leakDisplayName() const { return leakDisplayName_; }
    const std::optional<std::string>& spotOnScreen() const { return spotOnScreen_; }

    void setConversation(std::weak_ptr<OxaActivityNarrating> conversation) { conversation_ = std::move(conversation); }

    // Brings the spot on screen up to date, then narrates the attempt's phase.
    void narrate(const DrillAttempt& attempt);
    // Ends the step of a question that left the screen and remembers the new one.
    void updateSpotOnScreen(const DrillAttempt& attempt);
    // The upper-case id of the scenario at the progress index; none at the summary.
    static std::optional<std::string> spotID(const DrillAttempt& attempt);

    DrillSpotFacts spotFacts(const DrillAttempt& attempt, const DrillScenario& scenario) const;
    static DrillVerdictFacts verdictFacts(const DrillSession& session, const DrillScenario& scenario,
                                          const DrillResult& result);
    DrillCompletionFacts completionFacts(const DrillSession& session) const;

private:
    void narrateQuestion(OxaActivityNarrating& coach, const DrillAttempt& attempt, const DrillScenario& scenario);
    void narrateVerdict(OxaActivityNarrating& coach, const DrillAttempt& attempt, const DrillScenario& scenario,
                        const DrillResult& result);
    void narrateRecap(OxaActivityNarrating& coach, const DrillAttempt& attempt);

    std::string activityID_;
    std::string leakDisplayName_;
    std::weak_ptr<OxaActivityNarrating> conversation_;
    std::optional<std::string> spotOnScreen_;
};

} // namespace oxa
