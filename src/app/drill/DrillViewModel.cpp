/*
 * Turns the state of a drill attempt into the values QML reads, and button presses into
 * `AppCommand`s. `drillChanged` is the centre: it runs on signals from the controller and the
 * flow, presents the attempt, encodes it through `drillScreenJson` and replaces the screen,
 * choices, prompts and table as needed. A one-second ticker, started by `appear`, keeps the
 * decision clock in step through the controller. Presses go out through `perform_` and change no
 * state here.
 */
#include "app/drill/DrillViewModel.h"

#include "app/screenmodel/ScreenModelFields.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "application/coach/contract/OxaElementJson.h"
#include "application/coach/contract/OxaScreenElementIDs.h"
#include "domain/hand/PokerChoiceID.h"
#include "application/drill/DrillScreenCopy.h"
#include "application/drill/DrillScreenPresenter.h"
#include "application/table/StableGameState.h"
#include "application/table/TableSceneState.h"

#include <utility>

namespace oxa {

namespace {

// A control of the drill: its coach element (`OxaElementJson`) with what the control shows
// beside it.
struct DrillElement {
    Json element;
    std::optional<std::string> label;
    std::optional<std::string> hint;
};
OXA_SCREEN_MODEL_EXTENDING(DrillElement, element, label, hint)

DrillElement drillElement(std::string_view id, std::string_view label, const AppCommand& command, bool available) {
    // Leaves `label` and `hint` unset; the caller fills them where a control shows its own text.
    // `available` states whether the control can be pressed now, so an element may be listed and
    // still be unavailable.
    return DrillElement{OxaElementJson{id, std::string(label), OxaElementRole::button, command,
                                       OxaElementPolicy::oxaAllowed, available}
                            .json(),
                        std::nullopt, std::nullopt};
}

std::string drillText(std::string_view text) { return std::string(text); }

// The presenter's model as QML reads it: each part in the presenter's form with the coach
// elements of its controls added.
struct DrillTopBarView {
    DrillTopBarModel model;
    DrillElement back;
};
OXA_SCREEN_MODEL_EXTENDING(DrillTopBarView, model, back)

struct DrillChoiceView {
    // Filled by position in `drillScreenJson`, as are the other small views, so the order of the
    // fields matters.
    DrillChoiceModel model;
    Nullable<DrillElement> element; // null for a choice the coach cannot name
};
OXA_SCREEN_MODEL_EXTENDING(DrillChoiceView, model, element)

struct DrillChoicesView {
    DrillChoicesModel model;
    std::vector<DrillChoiceView> choices;
};
OXA_SCREEN_MODEL_EXTENDING(DrillChoicesView, model, choices)

struct DrillScreenView {
    DrillScreenModel model;
    bool isPaused = false;
    std::string pausedTitle;
    std::string resumeTitle;
    std::string leakDrillLabel;
    DrillTopBarView topBar;
    // The optional elements follow the phase of the drill: resume while paused, finish with a
    // summary, next with feedback, hint with a decision window.
    std::optional<DrillElement> resumeElement;
    std::optional<DrillElement> finishElement;
    std::optional<std::string> saveError;
    std::optional<std::string> nextIcon;
    std::optional<DrillElement> nextElement;
    std::optional<DrillElement> hintElement;
    std::optional<DrillChoicesView> choices;
};
OXA_SCREEN_MODEL_EXTENDING(DrillScreenView, model, isPaused, pausedTitle, resumeTitle, leakDrillLabel, topBar, resumeElement,
                 finishElement, saveError, nextIcon, nextElement, hintElement, choices)

struct DrillStatusCard {
    bool isGenerating = false;
    std::string progressLabel;
    std::string title;
    std::string message;
    std::string buttonTitle;
};
OXA_JSON_ENCODER(DrillStatusCard, isGenerating, progressLabel, title, message, buttonTitle)

} // namespace

// Works from its arguments alone. Without a `stepID`, the next, hint and choice elements are left
// out, because their commands must name the step they act on.
Json drillScreenJson(const DrillScreenModel& model, const std::string& activityID,
                     const std::optional<std::string>& stepID, bool isPaused,
                     const std::optional<std::string>& saveError) {
    using C = AppCommand;
    DrillScreenView view;
    view.model = model;
    view.isPaused = isPaused;
    view.pausedTitle = drillText(DrillScreenCopy::pausedTitle);
    view.resumeTitle = drillText(DrillScreenCopy::resumeTitle);
    view.leakDrillLabel = drillText(DrillScreenCopy::leakDrillLabel);
    view.topBar = {model.topBar,
                   drillElement(DrillOxaElementID::exit, model.topBar.backLabel, C{C::ExitActivity{activityID}}, true)};
    // Only the back control carries its own label and hint here.
    view.topBar.back.label = model.topBar.backLabel;
    view.topBar.back.hint = model.topBar.backHint;

    if (isPaused)
        view.resumeElement =
            drillElement(DrillOxaElementID::resume, DrillScreenCopy::resumeTitle, C{C::ResumeDrill{activityID}}, true);
    // The save error is passed on only with the summary, so a message held by the flow during a
    // question does not appear in the screen's JSON.
    if (model.summary) {
        view.finishElement = drillElement(DrillOxaElementID::finish, model.summary->doneButtonTitle,
                                          C{C::FinishDrill{activityID}}, true);
        view.saveError = saveError;
    }
    // While paused the action area takes no press, so the coach is offered none of its controls.
    const bool actionAreaPressable = !isPaused;
    if (model.feedback) {
        // The icon depends on the feedback alone, so it is set even when no step is known and the
        // next element is absent.
        view.nextIcon = model.feedback->isLast ? "trophy" : "arrow-right";
        if (stepID)
            view.nextElement = drillElement(DrillOxaElementID::next, model.feedback->nextButtonTitle,
                                            C{C::AdvanceDrill{activityID, *stepID}}, actionAreaPressable);
    }
    if (model.decisionWindow && stepID) {
        // The conditional yields a temporary optional, whose life the reference extends to the end
        // of this block; it is valid with no sidebar too.
        const std::optional<DrillHintModel>& hint = model.sidebar ? model.sidebar->hint : std::nullopt;
        // The element is listed even when it cannot be pressed. With no hint it has the fallback
        // title and is unavailable; with an unrevealed hint it is available unless paused; once
        // revealed it is unavailable again.
        view.hintElement = drillElement(DrillOxaElementID::hint, hint ? hint->buttonTitle : "Show hint",
                                        C{C::RevealDrillHint{activityID, *stepID}},
                                        hint && !hint->isRevealed && actionAreaPressable);
    }
    if (model.choices) {
        DrillChoicesView choices{*model.choices, {}};
        // Once answered the buttons take no press, so the coach is not offered one either.
        const bool answerable = !model.choices->selectedAction && actionAreaPressable;
        for (const DrillChoiceModel& choice : model.choices->choices) {
            const auto choiceID = pokerChoiceIDFromActionType(choice.action);
            // The choice itself is always added, so QML draws every button. Its element is null if
            // the action maps to no choice id or no step is known.
            choices.choices.push_back(
                {choice, choiceID && stepID ? std::optional(drillElement(DrillOxaElementID::choice(*choiceID), choice.title,
                                                                        C{C::SelectDrillChoice{activityID, *stepID,
                                                                                               *choiceID}},
                                                                        answerable))
                                            : std::nullopt});
        }
        view.choices = std::move(choices);
    }
    return view;
}

// Fills the texts for both states at once and leaves the choice to the reader of `isGenerating`.
// An absent error message gives the prompt to pick a leak.
Json drillStatusCardJson(bool isGenerating, const std::optional<std::string>& errorMessage) {
    return DrillStatusCard{isGenerating, "Starting drill...", "Drill unavailable",
                           errorMessage.value_or("Pick a leak from the dashboard to start a drill."),
                           "Back to Dashboard"};
}

// `drill` is dereferenced here and must not be null; `flow` may be. An empty `perform` is replaced
// by a function that does nothing, so the press handlers can call it unchecked. The activity id is
// copied, which lets `exit`, `resume` and `finish` work without asking the controller.
DrillViewModel::DrillViewModel(DrillActivityController* drill, Perform perform, DrillFlowViewModel* flow,
                               QObject* parent)
    : QObject(parent), drill_(drill), perform_(perform ? std::move(perform) : Perform([](const AppCommand&) {})),
      flow_(flow), activityID_(QString::fromStdString(drill->activityID())), table_(new TableSceneModel(this)) {
    // Qt's default coarse timer may be off by about five percent, which is 50 ms on this interval.
    ticker_.setTimerType(Qt::PreciseTimer);
    ticker_.setInterval(1000);
    connect(&ticker_, &QTimer::timeout, this, &DrillViewModel::tick);
    connect(drill, &DrillActivityController::changed, this, &DrillViewModel::drillChanged);
    if (flow) connect(flow, &DrillFlowViewModel::changed, this, &DrillViewModel::drillChanged);
    // Must be set before the first `drillChanged`. A differing value would look like a clock
    // change, and that call would sync and return without building the screen.
    timerStopped_ = drill->attempt().isDecisionTimerStopped();
    drillChanged();
}

bool DrillViewModel::isPaused() const { return drill_ && drill_->attempt().isPaused(); }

bool DrillViewModel::hasTable() const { return drill_ && drill_->decisionTable().has_value(); }

QString DrillViewModel::coachEmptyText() const { return QString::fromUtf8(DrillScreenCopy::coachIntro.data()); }

void DrillViewModel::appear() {
    if (!drill_) return;
    // Only while no load of the question's table has completed: asking again after a load that
    // found no table would restart the question's clock each time the screen came back.
    if (!drill_->isSpotTableShown()) drill_->loadSpotTable();
    // Brings the clock up to date at once; the first tick comes a full second later.
    drill_->syncTimer(drill_->now());
    drill_->narrateVisibleState();
    ticker_.start();
}

void DrillViewModel::tick() {
    // Builds nothing itself: the screen follows when the controller announces a change.
    if (drill_) drill_->syncTimer(drill_->now());
}

void DrillViewModel::drillChanged() {
    if (!drill_) return;
    const DrillAttempt& attempt = drill_->attempt();
    // Pausing, answering, advancing: the clock stops or starts at the change, not at the tick.
    const bool stopped = attempt.isDecisionTimerStopped();
    if (stopped != timerStopped_) {
        // Stored before the sync, because the sync leads back into this method. With the old value
        // still in place, the nested call would find the same difference and sync again without
        // end.
        timerStopped_ = stopped;
        drill_->syncTimer(drill_->now());
        return; // the sync announced the change again
    }
    const DrillScreenModel model = DrillScreenPresenter::present(
        attempt.presenterContext(drill_->leakDisplayName(), drill_->drillContext(), drill_->currentTimerDate()));
    // The flow's message serves as the save error, which is why the flow's `changed` signal is
    // connected to this method as well.
    const Json screen = drillScreenJson(model, drill_->activityID(), drill_->currentStepID(), attempt.isPaused(),
                                        flow_ ? flow_->errorMessage() : std::nullopt);
    screen_ = variantFromJson(screen);
    const Json choices = screen.contains("choices") ? screen.at("choices") : Json();
    // The screen is rebuilt with every clock update, but the choices seldom differ. Comparing them
    // first spares QML from rebuilding the buttons each second.
    if (choices != choicesJson_) {
        choicesJson_ = choices;
        choices_ = variantFromJson(choices);
        Q_EMIT choicesChanged();
    }
    Json prompts = Json::array();
    // The id is derived from the question, so the same prompt keeps the same id across rebuilds: a
    // text "Why fold?" gets "ask:Why fold?".
    for (const DrillScreenCopy::Prompt& prompt : DrillScreenCopy::prompts(model))
        prompts.push_back(Json{{"id", "ask:" + prompt.text}, {"label", prompt.label}, {"kind", "ask"}, {"text", prompt.text}});
    prompts_ = variantFromJson(prompts);
    // The table is built again only when a load completes.
    const int64_t generation = drill_->isSpotTableShown() ? drill_->tableLoadGeneration() : -1;
    // While no loaded table is shown the generation is -1, so going from load 3 to load 4 passes
    // through 3, -1 and 4 if a change is announced in between. Clock updates within one load find
    // the same number and skip the replay.
    if (generation != shownTableGeneration_) {
        shownTableGeneration_ = generation;
        // A load that found no table leaves the previous position in `table_`; `hasTable` is what
        // tells QML that there is none.
        if (const auto& table = drill_->decisionTable()) {
            const StableGameState stable = replayStableGameState(*table, drill_->now());
            table_->show(stable, TableStageEmphasis::drill(tableSceneState(stable)));
        }
    }
    // Sent last, when screen, prompts and table agree with each other.
    Q_EMIT screenChanged();
}

void DrillViewModel::exit() { perform_(AppCommand{AppCommand::ExitActivity{activityID_.toStdString()}}); }

void DrillViewModel::resume() { perform_(AppCommand{AppCommand::ResumeDrill{activityID_.toStdString()}}); }

void DrillViewModel::finish() { perform_(AppCommand{AppCommand::FinishDrill{activityID_.toStdString()}}); }

void DrillViewModel::next() {
    // The step is read at the moment of the press, not from the last built screen. With no current
    // step, or with the controller gone, the press is dropped.
    const auto step = drill_ ? drill_->currentStepID() : std::nullopt;
    if (step) perform_(AppCommand{AppCommand::AdvanceDrill{activityID_.toStdString(), *step}});
}

void DrillViewModel::revealHint() {
    const auto step = drill_ ? drill_->currentStepID() : std::nullopt;
    if (step) perform_(AppCommand{AppCommand::RevealDrillHint{activityID_.toStdString(), *step}});
}

void DrillViewModel::select(const QString& choiceID) {
    const auto step = drill_ ? drill_->currentStepID() : std::nullopt;
    // The text from QML is parsed back into a choice id; one that is not recognised sends no
    // command.
    const auto choice = pokerChoiceIDFromRaw(choiceID.toStdString());
    if (step && choice) perform_(AppCommand{AppCommand::SelectDrillChoice{activityID_.toStdString(), *step, *choice}});
}

} // namespace oxa
