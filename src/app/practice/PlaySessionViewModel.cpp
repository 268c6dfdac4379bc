#include "app/practice/PlaySessionViewModel.h"

#include "app/practice/PlayCoachElementJson.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "application/coach/contract/OxaScreenElementIDs.h"
#include "domain/hand/PokerChoiceID.h"
#include "application/practice/PlayLibraryCopy.h"
#include "application/practice/PlaySessionFacts.h"
#include "application/table/TableSceneState.h"
#include "support/Clock.h"

namespace oxa {

namespace {

Json actionButtons(const std::vector<HUActionOption>& options, const std::string& activityID, bool withElements) {
    Json buttons = Json::array();
    for (const HUActionOption& option : options) {
        const auto choice = pokerChoiceIDFromActionType(option.action);
        if (!choice) continue;
        Json button = withElements ? playCoachElementJson(PlayOxaElementID::action(*choice), option.title(), "button",
                                                     AppCommand{AppCommand::ChoosePlayAction{activityID, *choice}}, true)
                                   : Json::object();
        button["id"] = option.id();
        button["choiceID"] = std::string(rawValue(*choice));
        button["action"] = std::string(rawValue(option.action));
        button["title"] = option.title();
        button["enabled"] = withElements;
        buttons.push_back(std::move(button));
    }
    return buttons;
}

} // namespace

Json playSessionScreenJson(const PlaySessionController& session) {
    const std::string id = session.activityID();
    const HUForwardPlayEngine& engine = session.engine();
    Json json = Json::object();

    Json back = playCoachElementJson(PlayOxaElementID::exit, std::string(PlaySessionCopy::backButton), "button",
                                AppCommand{AppCommand::ExitPractice{id}}, false);
    back["label"] = std::string(PlaySessionCopy::backButton);
    json["header"] = Json{{"icon", "spade"},
                          {"label", std::string(PlaySessionCopy::headerLabel)},
                          {"title", session.configuration().title()},
                          {"badge", std::string(PlaySessionCopy::badge)},
                          {"handTitle", PlaySessionCopy::handTitle(engine.handNumber)},
                          {"back", std::move(back)}};

    const PlaySessionStatus status = session.status();
    json["status"] = Json{{"title", status.title},
                          {"summary", status.summary},
                          {"street", status.street},
                          {"isHandComplete", status.isHandComplete}};
    json["isHandComplete"] = status.isHandComplete;
    json["error"] = session.errorMessage()
                        ? Json{{"tone", "error"},
                               {"title", std::string(PlaySessionCopy::pausedTitle)},
                               {"message", *session.errorMessage()},
                               {"details", Json::array()},
                               {"showsProgress", false}}
                        : Json(nullptr);
    json["actions"] = actionButtons(session.heroLegalActions(), id, true);
    json["dealingActions"] = actionButtons(session.offeredActionsWhileDealing(), id, false);
    Json deal = playCoachElementJson(PlayOxaElementID::dealNext, std::string(PlaySessionCopy::dealButton), "button",
                                AppCommand{AppCommand::DealNextHand{id}}, false);
    deal["label"] = std::string(PlaySessionCopy::dealButton);
    json["deal"] = std::move(deal);
    json["stackResetNote"] = std::string(PlaySessionCopy::stackResetNote);
    json["railHint"] = std::string(PlaySessionCopy::railHint);
    Json prompts = Json::array();
    for (const OxaSuggestedPrompt& prompt : session.suggestedPrompts())
        prompts.push_back(Json{{"id", "ask:" + prompt.promptText()}, {"label", prompt.label()}, {"kind", "ask"},
                               {"text", prompt.promptText()}});
    json["prompts"] = std::move(prompts);
    return json;
}

PlaySessionViewModel::PlaySessionViewModel(PlaySessionController* session, Perform perform,
                                           std::shared_ptr<TelemetryReporting> telemetry,
                                           QObject* parent)
    : QObject(parent), session_(session), perform_(perform ? std::move(perform) : Perform([](const AppCommand&) {})),
      telemetry_(std::move(telemetry)), table_(new TableSceneModel(this)) {
    activityID_ = QString::fromStdString(session->activityID());
    wasHandComplete_ = session->engine().isHandComplete();
    connect(session, &PlaySessionController::changed, this, &PlaySessionViewModel::sessionChanged);
    sessionChanged();
}

PlaySessionViewModel::~PlaySessionViewModel() { removed(); }

void PlaySessionViewModel::sessionChanged() {
    if (!session_) return;
    const HUForwardPlayEngine& engine = session_->engine();
    screen_ = variantFromJson(playSessionScreenJson(*session_));
    const StableGameState stable = practiceStableGameState(engine, session_->persona(), SystemClock().now());
    table_->show(stable, TableStageEmphasis::practice(HUForwardPlayEngine::heroSeat, HUForwardPlayEngine::botSeat));
    // One hand-completed event per hand that ends while the screen shows it.
    const bool complete = engine.isHandComplete();
    if (complete && (!wasHandComplete_ || shownHand_ != engine.handNumber) && isTelemetrySessionActive_ && telemetry_) {
        const auto& focus = session_->configuration().focus;
        telemetry_->trackPlayHandCompleted(session_->persona(), focus ? std::optional(focus->leakID) : std::nullopt,
                                           engine.handNumber, std::string(rawValue(engine.completedHand->winner)),
                                           engine.street == Street::showdown);
    }
    wasHandComplete_ = complete;
    shownHand_ = engine.handNumber;
    Q_EMIT changed();
}

void PlaySessionViewModel::shown() {
    if (!session_) return;
    if (!isTelemetrySessionActive_) {
        isTelemetrySessionActive_ = true;
        const auto& focus = session_->configuration().focus;
        if (telemetry_)
            telemetry_->trackPlaySessionStarted(session_->persona(), focus ? std::optional(focus->leakID) : std::nullopt);
    }
}

void PlaySessionViewModel::removed() {
    if (!isTelemetrySessionActive_) return;
    isTelemetrySessionActive_ = false;
    if (!session_ || !telemetry_) return;
    const auto& focus = session_->configuration().focus;
    telemetry_->trackPlaySessionEnded(session_->persona(), focus ? std::optional(focus->leakID) : std::nullopt,
                                      session_->completedHandCount(), !session_->engine().isHandComplete());
}

void PlaySessionViewModel::exit() { perform_(AppCommand{AppCommand::ExitPractice{activityID_.toStdString()}}); }

void PlaySessionViewModel::dealNextHand() {
    perform_(AppCommand{AppCommand::DealNextHand{activityID_.toStdString()}});
}

void PlaySessionViewModel::chooseAction(const QString& choiceID) {
    const auto choice = pokerChoiceIDFromRaw(choiceID.toStdString());
    if (!choice) return;
    perform_(AppCommand{AppCommand::ChoosePlayAction{activityID_.toStdString(), *choice}});
}

} // namespace oxa
