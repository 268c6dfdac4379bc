/*
 * Runs a practice session by stepping a copy of the engine, letting the bot answer, and putting
 * the copy in place through commit, or reporting through fail. When a commit leaves a street
 * waiting, scheduleDeal starts a timed wait whose end deals the street and commits again, until
 * the hero must act or the hand is over. Commits also offer a finished hand's takeaway to the
 * attached narrator. Status, chips and takeaway are computed from the current engine when asked
 * for.
 */
#include "application/practice/PlaySessionController.h"

#include "application/practice/PlayHandTakeawayPresenter.h"
#include "application/presentation/UXFeedback.h"

#include <QPointer>
#include <QTimer>

#include <fmt/format.h>

namespace oxa {

namespace {
constexpr int paceMilliseconds = 1200;
constexpr int heroSeat = HUForwardPlayEngine::heroSeat;
const std::string playingSummary = "Choose the action you think is best. Only legal choices are shown.";
const std::string dealingSummary = "Both players have acted on this street.";

// The fixed chips, made once per process so that their ids stay put.
const OxaSuggestedPrompt& fixedPrompt(int which) {
    static const std::array<OxaSuggestedPrompt, 4> prompts{
        OxaSuggestedPrompt(Uuid::random(), "Explain this persona",
                           "What tendencies should I expect from this practice persona?"),
        OxaSuggestedPrompt(Uuid::random(), "What changes by street?",
                           "Explain what changes as this hand moves between streets without choosing an action for me"),
        OxaSuggestedPrompt(Uuid::random(), "Review my decisions",
                           "Review the decisions I made in this completed practice hand"),
        OxaSuggestedPrompt(Uuid::random(), "What should I repeat?", "What should I practice in the next hand?")};
    // The index is not checked, so callers must pass 0 to 3. During a hand 0 and 1 are used, after
    // it 2 and 3.
    return prompts[static_cast<size_t>(which)];
}
} // namespace

PlayStreetPace PlayStreetPace::standard() {
    // The timer fires from the event loop, so wake runs after the current call has returned. With
    // owner as its context, Qt drops the call once the owner is destroyed.
    return PlayStreetPace{[](QObject* owner, std::function<void()> wake) {
        QTimer::singleShot(paceMilliseconds, owner, std::move(wake));
    }};
}

PlaySessionStatus PlaySessionStatus::of(const HUForwardPlayEngine& engine) {
    PlaySessionStatus status;
    status.street = std::string(displayName(engine.street));
    status.isHandComplete = engine.isHandComplete();
    // A completed hand is looked at first, so its result takes the place of any street or turn
    // text.
    if (engine.completedHand) {
        status.title = engine.completedHand->title;
        status.summary = engine.completedHand->summary;
    } else if (engine.isAwaitingNextStreet) {
        // The engine still holds the street just played, so the title names the one after it:
        // preflop gives "Dealing the flop", flop "Dealing the turn", and the remaining case is the
        // turn, followed by the river.
        status.title = engine.street == Street::preflop ? "Dealing the flop"
                       : engine.street == Street::flop  ? "Dealing the turn"
                                                        : "Dealing the river";
        status.summary = dealingSummary;
    } else {
        status.title = engine.activeSeat == heroSeat ? "Your decision" : "Opponent is acting";
        status.summary = playingSummary;
    }
    return status;
}

// Deals the first hand at once, so the session can be shown as soon as it exists. The takeaway
// chip's id is drawn here once and reused for every hand. No signal is emitted, as nothing can be
// connected yet; a failure is found in errorMessage.
PlaySessionController::PlaySessionController(PlaySessionConfiguration configuration, HUForwardPlayEngine engine,
                                             Uuid sessionID, PlayStreetPace streetPace, QObject* parent)
    : QObject(parent), engine_(engine), configuration_(std::move(configuration)), streetPace_(std::move(streetPace)),
      sessionID_(sessionID), takeawayPromptID_(Uuid::random()) {
    HUForwardPlayEngine copy = std::move(engine);
    try {
        copy.dealNextHand();
        if (!copy.isHandComplete()) runBot(copy);
    } catch (const std::exception& error) {
        errorMessage_ = userFacingErrorText(error);
    }
    engine_ = std::move(copy);
}

void PlaySessionController::runBot(HUForwardPlayEngine& copy) const { copy.runBot(configuration_.persona); }

void PlaySessionController::dealStreetsAtOnce(HUForwardPlayEngine& copy) const {
    // With a pause set, streets are left to scheduleDeal. Without one, the loop deals on for as
    // long as a street closes with no decision left to the hero.
    if (streetPace_.pause) return;
    while (copy.isAwaitingNextStreet) {
        copy.dealNextStreet();
        runBot(copy);
    }
}

// The new engine is in place and the old error cleared before changed is emitted, so a listener
// that reads the controller sees the new state. The takeaway step does nothing unless the hand is
// complete.
void PlaySessionController::commit(HUForwardPlayEngine copy, bool schedulesDeal) {
    engine_ = std::move(copy);
    errorMessage_.reset();
    Q_EMIT changed();
    if (schedulesDeal) scheduleDeal();
    if (automaticallyPresentNarration_) presentTakeaway();
}

void PlaySessionController::fail(const std::exception& error) {
    errorMessage_ = userFacingErrorText(error);
    Q_EMIT changed();
}

void PlaySessionController::chooseAction(ActionType action, std::optional<double> amount) {
    HUForwardPlayEngine copy = engine_;
    // Read before the action is applied, because the options belong to the decision being made.
    // They are stored only after success, for offeredActionsWhileDealing to show during the pause.
    const std::vector<HUActionOption> offered = copy.legalActions(heroSeat);
    try {
        // Thrown inside the try block, so an action out of turn ends in fail like an error from
        // the engine, with the shown hand untouched.
        if (copy.activeSeat != heroSeat) throw HUForwardPlayError(HUForwardPlayError::Code::notPlayersTurn);
        copy.apply(action, amount, heroSeat);
        if (!copy.isHandComplete()) runBot(copy);
        dealStreetsAtOnce(copy);
    } catch (const std::exception& error) {
        fail(error);
        return;
    }
    offeredActions_ = offered;
    commit(std::move(copy), true);
}

void PlaySessionController::dealPacedStreet() {
    HUForwardPlayEngine copy = engine_;
    try {
        copy.dealNextStreet();
        runBot(copy);
        dealStreetsAtOnce(copy);
    } catch (const std::exception& error) {
        fail(error);
        return;
    }
    // Passing true lets the next street be scheduled when the bot's play has closed this one too.
    // Listeners get changed first, then nextStreetDealt.
    commit(std::move(copy), true);
    Q_EMIT nextStreetDealt();
}

void PlaySessionController::dealNextHand() {
    // Without its ticket, a wait still running for the old hand ends without dealing.
    pendingDeal_.reset();
    // Kept before commit replaces the engine: the narrator's activity is ended under the number of
    // the hand being left, the same step text presentTakeaway uses.
    const int64_t previousHand = engine_.handNumber;
    HUForwardPlayEngine copy = engine_;
    try {
        copy.dealNextHand();
        if (!copy.isHandComplete()) runBot(copy);
    } catch (const std::exception& error) {
        fail(error);
        return;
    }
    // A coach turn still running about the previous hand is cancelled.
    if (const auto narrator = narration_.lock()) narrator->endActivity(activityID(), fmt::format("{}", previousHand));
    commit(std::move(copy), false);
}

void PlaySessionController::scheduleDeal() {
    // At most one wait runs at a time, so a second commit during the pause does not deal the
    // street twice.
    if (!engine_.isAwaitingNextStreet || pendingDeal_ || !streetPace_.pause) return;
    const uint64_t ticket = ++nextDealTicket_;
    const int64_t handNumber = engine_.handNumber;
    // Set before pause is called, so even a pause that wakes at once finds its own ticket. Numbers
    // are not reused: if wait 1 is cancelled and wait 2 started, the late wake of 1 compares 2
    // with 1 and returns.
    pendingDeal_ = ticket;
    streetPace_.pause(this, [self = QPointer<PlaySessionController>(this), ticket, handNumber] {
        // A new deal cancelled this wait, or the session is gone.
        if (!self || self->pendingDeal_ != ticket) return;
        // Cleared before dealing, since dealPacedStreet commits and scheduleDeal returns early
        // while a ticket is set; the following street would otherwise never be scheduled.
        self->pendingDeal_.reset();
        if (self->engine_.handNumber == handNumber && self->engine_.isAwaitingNextStreet) self->dealPacedStreet();
    });
}

std::vector<HUActionOption> PlaySessionController::offeredActionsWhileDealing() const {
    return engine_.isAwaitingNextStreet ? offeredActions_ : std::vector<HUActionOption>{};
}

int64_t PlaySessionController::completedHandCount() const {
    // The hand in play is not counted: hand 3 gives 2 while it runs and 3 once complete. Before
    // the first deal, number 0 would give -1, which is raised to 0.
    const int64_t count = engine_.handNumber - (engine_.isHandComplete() ? 0 : 1);
    return std::max<int64_t>(count, 0);
}

std::optional<std::string> PlaySessionController::takeawayText() const {
    if (!engine_.completedHand) return std::nullopt;
    std::optional<std::string> focusLeakID;
    if (configuration_.focus) focusLeakID = configuration_.focus->leakID;
    return PlayHandTakeawayPresenter::takeaway(*engine_.completedHand, engine_.street == Street::showdown,
                                               engine_.actionHistory, engine_.heroHoleCards(), focusLeakID);
}

std::optional<std::string> PlaySessionController::takeawayNarration() const {
    const auto text = takeawayText();
    if (!text) return std::nullopt;
    return fmt::format("**Hand {} takeaway** — {}", engine_.handNumber, *text);
}

std::vector<OxaSuggestedPrompt> PlaySessionController::suggestedPrompts() const {
    if (!engine_.isHandComplete()) return {fixedPrompt(0), fixedPrompt(1)};
    std::vector<OxaSuggestedPrompt> prompts;
    // The presenter's label and text are kept but its id is replaced by the session's own, so the
    // chip stays the same one however often the list is rebuilt. When the presenter has none, the
    // general review chip takes its place.
    const auto prompt = PlayHandTakeawayPresenter::takeawayPrompt(
        engine_.street == Street::showdown, engine_.actionHistory, engine_.heroHoleCards(), configuration_.focus);
    if (prompt)
        prompts.emplace_back(takeawayPromptID_, prompt->label(), prompt->promptText());
    else
        prompts.push_back(fixedPrompt(2));
    prompts.push_back(fixedPrompt(3));
    return prompts;
}

void PlaySessionController::attachNarration(std::weak_ptr<OxaActivityNarrating> narrator, bool automaticallyPresent) {
    // Held weakly, so the narrator may go away at any time; each use locks it first and skips
    // narration when it is gone.
    narration_ = std::move(narrator);
    automaticallyPresentNarration_ = automaticallyPresent;
    if (automaticallyPresent) presentIntroduction();
}

void PlaySessionController::presentIntroduction() {
    const auto narrator = narration_.lock();
    if (!narrator) return;
    const std::string title(oxa::title(configuration_.persona));
    const std::string style(styleLine(configuration_.persona));
    narrator->introduceActivity(OxaActivityKind::play, activityID(), std::nullopt, activityID(),
                                OxaJSONValue::object({{"persona", title},
                                                      {"style", style},
                                                      {"fallbackText", "You're playing against " + title + ". " + style}}));
    // Covers a narrator attached after the hand has already ended, whose takeaway no later commit
    // would bring until another hand is done.
    presentTakeaway();
}

void PlaySessionController::presentTakeaway() {
    const auto narrator = narration_.lock();
    if (!narrator) return;
    const auto narration = takeawayNarration();
    if (!narration) return;
    // The hand number is the step, so each hand has its own: hand 3 gives step "3" and an attempt
    // of the session id followed by ":3".
    const std::string step = fmt::format("{}", engine_.handNumber);
    // The coach sends each (kind, activity, step, attempt) once, so a repeated commit after the
    // hand narrates nothing new.
    narrator->completeActivity(OxaActivityKind::play, activityID(), step, activityID() + ":" + step,
                               OxaJSONValue::object({{"fallbackText", *narration}}), std::nullopt);
}

} // namespace oxa
