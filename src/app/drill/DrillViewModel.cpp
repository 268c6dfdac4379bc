#include "app/drill/DrillViewModel.h"

#include "app/screenmodel/ScreenModelVariant.h"
#include "application/coach/contract/OxaScreenElementIDs.h"
#include "domain/hand/PokerChoiceID.h"
#include "application/drill/DrillScreenCopy.h"
#include "application/drill/DrillScreenPresenter.h"
#include "application/table/StableGameState.h"
#include "application/table/TableSceneState.h"

#include <utility>

namespace oxa {

namespace {

Json drillElementJson(std::string_view id, std::string_view label, const AppCommand& command, bool available) {
    Json json = Json::object();
    json["oxaID"] = std::string(id);
    json["oxaLabel"] = std::string(label);
    json["oxaRole"] = "button";
    json["oxaCommand"] = std::string(command.name());
    json["oxaPolicy"] = "oxaAllowed";
    json["oxaAvailable"] = available;
    return json;
}

std::string drillText(std::string_view text) { return std::string(text); }

} // namespace

Json drillScreenJson(const DrillScreenModel& model, const std::string& activityID,
                     const std::optional<std::string>& stepID, bool isPaused,
                     const std::optional<std::string>& saveError) {
    using C = AppCommand;
    Json json = model;
    json["isPaused"] = isPaused;
    json["pausedTitle"] = drillText(DrillScreenCopy::pausedTitle);
    json["resumeTitle"] = drillText(DrillScreenCopy::resumeTitle);
    json["leakDrillLabel"] = drillText(DrillScreenCopy::leakDrillLabel);

    Json back = drillElementJson(DrillOxaElementID::exit, model.topBar.backLabel, C{C::ExitActivity{activityID}}, true);
    back["label"] = model.topBar.backLabel;
    back["hint"] = model.topBar.backHint;
    json["topBar"]["back"] = std::move(back);

    if (isPaused)
        json["resumeElement"] =
            drillElementJson(DrillOxaElementID::resume, DrillScreenCopy::resumeTitle, C{C::ResumeDrill{activityID}}, true);
    if (model.summary) {
        json["finishElement"] = drillElementJson(DrillOxaElementID::finish, model.summary->doneButtonTitle,
                                                 C{C::FinishDrill{activityID}}, true);
        if (saveError) json["saveError"] = *saveError;
    }
    if (model.feedback) {
        json["nextIcon"] = model.feedback->isLast ? "trophy" : "arrow-right";
        if (stepID)
            json["nextElement"] = drillElementJson(DrillOxaElementID::next, model.feedback->nextButtonTitle,
                                                   C{C::AdvanceDrill{activityID, *stepID}}, true);
    }
    if (model.decisionWindow && stepID) {
        const std::optional<DrillHintModel>& hint = model.sidebar ? model.sidebar->hint : std::nullopt;
        json["hintElement"] = drillElementJson(DrillOxaElementID::hint, hint ? hint->buttonTitle : "Show hint",
                                               C{C::RevealDrillHint{activityID, *stepID}}, hint && !hint->isRevealed);
    }
    if (model.choices) {
        Json& choices = json["choices"]["choices"];
        for (size_t index = 0; index < model.choices->choices.size(); ++index) {
            const DrillChoiceModel& choice = model.choices->choices[index];
            const auto choiceID = pokerChoiceIDFromActionType(choice.action);
            if (!choiceID || !stepID) {
                choices[index]["element"] = nullptr;
                continue;
            }
            choices[index]["element"] = drillElementJson(DrillOxaElementID::choice(*choiceID), choice.title,
                                                         C{C::SelectDrillChoice{activityID, *stepID, *choiceID}}, true);
        }
    }
    return json;
}

Json drillStatusCardJson(bool isGenerating, const std::optional<std::string>& errorMessage) {
    Json json = Json::object();
    json["isGenerating"] = isGenerating;
    json["progressLabel"] = "Starting drill...";
    json["title"] = "Drill unavailable";
    json["message"] = errorMessage.value_or("Pick a leak from the dashboard to start a drill.");
    json["buttonTitle"] = "Back to Dashboard";
    return json;
}

DrillViewModel::DrillViewModel(DrillActivityController* drill, Perform perform, DrillFlowViewModel* flow,
                               QObject* parent)
    : QObject(parent), drill_(drill), perform_(perform ? std::move(perform) : Perform([](const AppCommand&) {})),
      flow_(flow), activityID_(QString::fromStdString(drill->activityID())), table_(new TableSceneModel(this)) {
    ticker_.setTimerType(Qt::PreciseTimer);
    ticker_.setInterval(1000);
    connect(&ticker_, &QTimer::timeout, this, &DrillViewModel::tick);
    connect(drill, &DrillActivityController::changed, this, &DrillViewModel::drillChanged);
    if (flow) connect(flow, &DrillFlowViewModel::changed, this, &DrillViewModel::drillChanged);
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
    drill_->syncTimer(drill_->now());
    drill_->narrateVisibleState();
    ticker_.start();
}

void DrillViewModel::tick() {
    if (drill_) drill_->syncTimer(drill_->now());
}

void DrillViewModel::drillChanged() {
    if (!drill_) return;
    const DrillAttempt& attempt = drill_->attempt();
    // Pausing, answering, advancing: the clock stops or starts at the change, not at the tick.
    const bool stopped = attempt.isDecisionTimerStopped();
    if (stopped != timerStopped_) {
        timerStopped_ = stopped;
        drill_->syncTimer(drill_->now());
        return; // the sync announced the change again
    }
    const DrillScreenModel model = DrillScreenPresenter::present(
        attempt.presenterContext(drill_->leakDisplayName(), drill_->drillContext(), drill_->currentTimerDate()));
    const Json screen = drillScreenJson(model, drill_->activityID(), drill_->currentStepID(), attempt.isPaused(),
                                        flow_ ? flow_->errorMessage() : std::nullopt);
    screen_ = variantFromJson(screen);
    const Json choices = screen.contains("choices") ? screen.at("choices") : Json();
    if (choices != choicesJson_) {
        choicesJson_ = choices;
        choices_ = variantFromJson(choices);
        Q_EMIT choicesChanged();
    }
    Json prompts = Json::array();
    for (const DrillScreenCopy::Prompt& prompt : DrillScreenCopy::prompts(model))
        prompts.push_back(Json{{"id", "ask:" + prompt.text}, {"label", prompt.label}, {"kind", "ask"}, {"text", prompt.text}});
    prompts_ = variantFromJson(prompts);
    // The table is built again only when a load completes.
    const int64_t generation = drill_->isSpotTableShown() ? drill_->tableLoadGeneration() : -1;
    if (generation != shownTableGeneration_) {
        shownTableGeneration_ = generation;
        if (const auto& table = drill_->decisionTable()) {
            const StableGameState stable = replayStableGameState(*table, drill_->now());
            table_->show(stable, TableStageEmphasis::drill(tableSceneState(stable)));
        }
    }
    Q_EMIT screenChanged();
}

void DrillViewModel::exit() { perform_(AppCommand{AppCommand::ExitActivity{activityID_.toStdString()}}); }

void DrillViewModel::resume() { perform_(AppCommand{AppCommand::ResumeDrill{activityID_.toStdString()}}); }

void DrillViewModel::finish() { perform_(AppCommand{AppCommand::FinishDrill{activityID_.toStdString()}}); }

void DrillViewModel::next() {
    const auto step = drill_ ? drill_->currentStepID() : std::nullopt;
    if (step) perform_(AppCommand{AppCommand::AdvanceDrill{activityID_.toStdString(), *step}});
}

void DrillViewModel::revealHint() {
    const auto step = drill_ ? drill_->currentStepID() : std::nullopt;
    if (step) perform_(AppCommand{AppCommand::RevealDrillHint{activityID_.toStdString(), *step}});
}

void DrillViewModel::select(const QString& choiceID) {
    const auto step = drill_ ? drill_->currentStepID() : std::nullopt;
    const auto choice = pokerChoiceIDFromRaw(choiceID.toStdString());
    if (step && choice) perform_(AppCommand{AppCommand::SelectDrillChoice{activityID_.toStdString(), *step, *choice}});
}

} // namespace oxa
