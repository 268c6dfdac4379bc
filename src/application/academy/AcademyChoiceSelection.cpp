/*
 * Turns a picked response into either a finished answer or a change to the selection that the
 * caller keeps from one pick to the next, with a message for each change or refusal.
 */
#include "application/academy/AcademyChoiceSelection.h"

#include "application/command/AppCommandMessages.h"

#include <algorithm>

namespace oxa::AcademyChoiceSelection {

Outcome select(const std::string& responseID, const std::string& label, AcademyCheckKind kind,
               std::vector<std::string>& selection) {
    switch (kind) {
    case AcademyCheckKind::identifyAnchor:
    case AcademyCheckKind::singleChoice:
    case AcademyCheckKind::pokerDecision: return Answer{{responseID}};
    case AcademyCheckKind::multipleSelection: {
        const auto found = std::find(selection.begin(), selection.end(), responseID);
        const bool removed = found != selection.end();
        if (removed)
            selection.erase(found);
        else
            selection.push_back(responseID);
        return Collected{CommandResult::completed(AppCommandMessages::choiceToggled(!removed, label))};
    }
    case AcademyCheckKind::sequence:
        // A repeat is refused and leaves the selection as it was, so positions already announced
        // stay valid.
        if (std::find(selection.begin(), selection.end(), responseID) != selection.end())
            return Collected{CommandResult::failed(AppCommandMessages::choiceAlreadyInOrder(label))};
        selection.push_back(responseID);
        // The size after the append is the response's position counted from 1: the third pick
        // gives 3.
        return Collected{CommandResult::completed(
            AppCommandMessages::choicePlaced(label, static_cast<int64_t>(selection.size())))};
    }
    return Answer{{responseID}};
}

} // namespace oxa::AcademyChoiceSelection
