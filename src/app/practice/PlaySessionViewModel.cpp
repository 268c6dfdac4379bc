/*
 * Turns one open practice session into the screen value and table scene that QML shows, and turns
 * its buttons into app commands. Each `changed` signal of the session runs `sessionChanged`, which
 * rebuilds the whole screen, updates the table and then emits this model's own `changed`. The
 * controls leave the session alone: they hand `perform_` a command with the activity id, and an
 * effect on the session comes back through its signal. `shown` and `removed` share one flag that
 * brackets the telemetry, so hands are reported only between them.
 */
#include "app/practice/PlaySessionViewModel.h"

#include "app/practice/PlayCoachElementJson.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "application/coach/contract/OxaScreenElementIDs.h"
#include "domain/hand/PokerChoiceID.h"
#include "application/practice/PlayLibraryCopy.h"
#include "application/practice/PlaySessionFacts.h"
#include "application/presentation/UXFeedback.h"
#include "application/table/TableSceneState.h"
#include "support/Clock.h"

namespace oxa {

namespace {

// An action the hero may take: while the hero acts, a button with its coach element; while the
// cards are dealt, the same words without an element, shown disabled.
struct PlayActionButton {
    // An empty object while the cards are dealt, so such a button carries no command.
    Json element;
    std::string id;
    std::string choiceID;
    std::string action;
    std::string title;
    // True for exactly the buttons that have an element; both follow `withElements`.
    bool enabled = false;
};
OXA_SCREEN_MODEL_EXTENDING(PlayActionButton, element, id, choiceID, action, title, enabled)

std::vector<PlayActionButton> actionButtons(const std::vector<HUActionOption>& options, const std::string& activityID,
                                            bool withElements) {
    std::vector<PlayActionButton> buttons;
    for (const HUActionOption& option : options) {
        // The element's id and its command are both built from the choice, so an action without a
        // poker choice id gets no button.
        const auto choice = pokerChoiceIDFromActionType(option.action);
        if (!choice) continue;
        // The values fill the fields by position, and four neighbours are strings, so a swapped
        // pair would still compile. `choiceID` is the form that `chooseAction` parses; `action` is
        // the engine's own name for the action type.
        buttons.push_back(PlayActionButton{
            // The coach may point at an action, never take it.
            withElements ? OxaElementJson{PlayOxaElementID::action(*choice), option.title(), OxaElementRole::button,
                                          AppCommand{AppCommand::ChoosePlayAction{activityID, *choice}},
                                          OxaElementPolicy::oxaHighlightOnly}
                               .json()
                         : Json::object(),
            option.id(), std::string(rawValue(*choice)), std::string(rawValue(option.action)), option.title(),
            withElements});
    }
    return buttons;
}

struct PlaySessionHeader {
    std::string icon;
    std::string label;
    std::string title;
    std::string badge;
    std::string handTitle;
    PlayLabelledElement back;
};
OXA_JSON_ENCODER(PlaySessionHeader, icon, label, title, badge, handTitle, back)

struct PlaySessionStatusView {
    std::string title;
    std::string summary;
    std::string street;
    bool isHandComplete = false;
};
OXA_JSON_ENCODER(PlaySessionStatusView, title, summary, street, isHandComplete)

struct PlaySessionScreen {
    PlaySessionHeader header;
    PlaySessionStatusView status;
    bool isHandComplete = false;
    // Null unless the session has an error message; the rest of the screen is filled in either
    // way.
    Nullable<UXInlineFeedbackModel> error;
    std::vector<PlayActionButton> actions;
    std::vector<PlayActionButton> dealingActions;
    PlayLabelledElement deal;
    std::string stackResetNote;
    std::string railHint;
    Json prompts;
};
OXA_JSON_ENCODER(PlaySessionScreen, header, status, isHandComplete, error, actions, dealingActions, deal,
                 stackResetNote, railHint, prompts)

} // namespace

Json playSessionScreenJson(const PlaySessionController& session) {
    const std::string id = session.activityID();
    const HUForwardPlayEngine& engine = session.engine();
    // Read once, so the status strip and the screen's own `isHandComplete` cannot disagree.
    const PlaySessionStatus status = session.status();
    // A prompt's id is made from its text: "Why fold?" gets "ask:Why fold?", so the id stays the
    // same across rebuilds for as long as the text does.
    Json prompts = Json::array();
    for (const OxaSuggestedPrompt& prompt : session.suggestedPrompts())
        prompts.push_back(Json{{"id", "ask:" + prompt.promptText()}, {"label", prompt.label()}, {"kind", "ask"},
                               {"text", prompt.promptText()}});
    // Both button lists are built on each call: the legal actions with elements and enabled, the
    // actions offered during the deal without elements and disabled. The nested braces follow the
    // declaration order of the structs above, so a new field has to be added at the same position
    // here.
    return PlaySessionScreen{
        PlaySessionHeader{"spade", std::string(PlaySessionCopy::headerLabel), session.configuration().title(),
                          std::string(PlaySessionCopy::badge), PlaySessionCopy::handTitle(engine.handNumber),
                          PlayLabelledElement{OxaElementJson{PlayOxaElementID::exit,
                                                             std::string(PlaySessionCopy::backButton),
                                                             OxaElementRole::button,
                                                             AppCommand{AppCommand::ExitPractice{id}}}
                                                  .json(),
                                              std::string(PlaySessionCopy::backButton)}},
        PlaySessionStatusView{status.title, status.summary, status.street, status.isHandComplete},
        status.isHandComplete,
        session.errorMessage() ? std::optional(UXInlineFeedbackModel{UXFeedbackTone::error,
                                                                     std::string(PlaySessionCopy::pausedTitle),
                                                                     *session.errorMessage(), {}, false})
                               : std::nullopt,
        actionButtons(session.heroLegalActions(), id, true),
        actionButtons(session.offeredActionsWhileDealing(), id, false),
        PlayLabelledElement{OxaElementJson{PlayOxaElementID::dealNext, std::string(PlaySessionCopy::dealButton),
                                           OxaElementRole::button, AppCommand{AppCommand::DealNextHand{id}}}
                                .json(),
                            std::string(PlaySessionCopy::dealButton)},
        std::string(PlaySessionCopy::stackResetNote),
        std::string(PlaySessionCopy::railHint),
        std::move(prompts)};
}

// `session` must not be null, since the body reads it at once. An empty `perform` becomes a
// function that does nothing, which lets the controls call it without a check. The table model is
// a child of this object and is deleted with it.
PlaySessionViewModel::PlaySessionViewModel(PlaySessionController* session, Perform perform,
                                           std::shared_ptr<TelemetryReporting> telemetry,
                                           QObject* parent)
    : QObject(parent), session_(session), perform_(perform ? std::move(perform) : Perform([](const AppCommand&) {})),
      telemetry_(std::move(telemetry)), table_(new TableSceneModel(this)) {
    activityID_ = QString::fromStdString(session->activityID());
    wasHandComplete_ = session->engine().isHandComplete();
    connect(session, &PlaySessionController::changed, this, &PlaySessionViewModel::sessionChanged);
    // Fills the screen and the table before QML can read them. Telemetry is still inactive here,
    // so a hand that is already over is remembered without being reported.
    sessionChanged();
}

// Ends the telemetry if the owner has not done so; after an earlier `removed` this does nothing.
PlaySessionViewModel::~PlaySessionViewModel() { removed(); }

void PlaySessionViewModel::sessionChanged() {
    // The pointer becomes null when the session is destroyed first; the last screen then stays as
    // it was.
    if (!session_) return;
    const HUForwardPlayEngine& engine = session_->engine();
    screen_ = variantFromJson(playSessionScreenJson(*session_));
    const StableGameState stable = practiceStableGameState(engine, session_->persona(), SystemClock().now());
    table_->show(stable, TableStageEmphasis::practice(HUForwardPlayEngine::heroSeat, HUForwardPlayEngine::botSeat));
    // One hand-completed event per hand that ends while the screen shows it.
    const bool complete = engine.isHandComplete();
    // Several changes may arrive after a hand has ended. When hand 4 ends, the first one reports
    // it; the next finds `wasHandComplete_` true and `shownHand_` 4, and reports nothing. If hand
    // 5 is already over at the next change, the differing number still lets it through.
    if (complete && (!wasHandComplete_ || shownHand_ != engine.handNumber) && isTelemetrySessionActive_ && telemetry_) {
        const auto& focus = session_->configuration().focus;
        telemetry_->trackPlayHandCompleted(session_->persona(), focus ? std::optional(focus->leakID) : std::nullopt,
                                           engine.handNumber, std::string(rawValue(engine.completedHand->winner)),
                                           engine.street == Street::showdown);
    }
    // Updated even when nothing was reported, so a hand that ended while the screen was away is
    // not reported later, once it is shown.
    wasHandComplete_ = complete;
    shownHand_ = engine.handNumber;
    Q_EMIT changed();
}

void PlaySessionViewModel::shown() {
    if (!session_) return;
    // A repeated `shown` without a `removed` between them starts no second telemetry session.
    if (!isTelemetrySessionActive_) {
        isTelemetrySessionActive_ = true;
        const auto& focus = session_->configuration().focus;
        if (telemetry_)
            telemetry_->trackPlaySessionStarted(session_->persona(), focus ? std::optional(focus->leakID) : std::nullopt);
    }
}

void PlaySessionViewModel::removed() {
    if (!isTelemetrySessionActive_) return;
    // Cleared before the other checks, so a second call stops at the flag even if the session was
    // gone and no end event could be sent.
    isTelemetrySessionActive_ = false;
    if (!session_ || !telemetry_) return;
    const auto& focus = session_->configuration().focus;
    // The last argument is true when the player leaves in the middle of a hand.
    telemetry_->trackPlaySessionEnded(session_->persona(), focus ? std::optional(focus->leakID) : std::nullopt,
                                      session_->completedHandCount(), !session_->engine().isHandComplete());
}

// Uses the id copied in the constructor, so leaving works even when the session no longer exists.
void PlaySessionViewModel::exit() { perform_(AppCommand{AppCommand::ExitPractice{activityID_.toStdString()}}); }

void PlaySessionViewModel::dealNextHand() {
    perform_(AppCommand{AppCommand::DealNextHand{activityID_.toStdString()}});
}

void PlaySessionViewModel::chooseAction(const QString& choiceID) {
    // Text that is no poker choice id is dropped without a command. Whether the choice is legal
    // now is not decided here; `practiceControlResult` compares it with the hero's legal actions.
    const auto choice = pokerChoiceIDFromRaw(choiceID.toStdString());
    if (!choice) return;
    perform_(AppCommand{AppCommand::ChoosePlayAction{activityID_.toStdString(), *choice}});
}

} // namespace oxa
