#pragma once

#ifndef Q_MOC_RUN
#include "application/coach/contract/OxaActivityNarrating.h"
#include "application/coach/contract/OxaSuggestedPrompt.h"
#include "application/practice/HUForwardPlayEngine.h"
#include "application/practice/PlaySessionConfiguration.h"
#include "support/Uuid.h"
#endif

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// How long to wait before a street is dealt: `pause` arranges for `wake` to run later, bound
// to `owner` (a destroyed owner is never woken). Without `pause` every street is dealt at once.
struct PlayStreetPace {
    std::function<void(QObject* owner, std::function<void()> wake)> pause;

    // 1.2 s on a single-shot timer.
    static PlayStreetPace standard();
};

// The on-screen status of a practice hand.
struct PlaySessionStatus {
    std::string title;
    std::string summary;
    std::string street;
    bool isHandComplete = false;

    static PlaySessionStatus of(const HUForwardPlayEngine& engine);
    friend bool operator==(const PlaySessionStatus&, const PlaySessionStatus&) = default;
};

// One practice session: the hero against one bot persona, hand after hand. Every change works
// on a copy of the engine, kept whole only when the step succeeded; a failure keeps the shown
// hand and sets `errorMessage`. The bot acts as soon as it is to act; the flop, turn and river
// are dealt after the pace's pause. Nothing of a session is stored. `changed` is emitted after
// every change of the engine or the error. Main thread only; no operation throws.
class PlaySessionController final : public QObject {
    Q_OBJECT

public:
    PlaySessionController(PlaySessionConfiguration configuration, HUForwardPlayEngine engine, Uuid sessionID,
                          PlayStreetPace streetPace, QObject* parent = nullptr);

    const HUForwardPlayEngine& engine() const { return engine_; }
    const std::optional<std::string>& errorMessage() const { return errorMessage_; }
    const PlaySessionConfiguration& configuration() const { return configuration_; }
    const std::vector<HUActionOption>& offeredActions() const { return offeredActions_; }
    const Uuid& sessionID() const { return sessionID_; }
    bool hasPendingDeal() const { return pendingDeal_.has_value(); }

    // The hero acts with one of its legal options.
    void chooseAction(ActionType action, std::optional<double> amount);
    // Starts the next hand whatever the state of this one (an unfinished hand is abandoned).
    void dealNextHand();
    // Keeps the narrator weakly; with automatic presentation it introduces the session and
    // narrates a completed hand's takeaway.
    void attachNarration(std::weak_ptr<OxaActivityNarrating> narrator, bool automaticallyPresent);

    PlaySessionStatus status() const { return PlaySessionStatus::of(engine_); }
    std::vector<HUActionOption> heroLegalActions() const { return engine_.legalActions(HUForwardPlayEngine::heroSeat); }
    // The hero's options of its last decision while a street is being dealt, else empty.
    std::vector<HUActionOption> offeredActionsWhileDealing() const;
    int64_t completedHandCount() const;
    std::string activityID() const { return sessionID_.string(); }
    PlayPersona persona() const { return configuration_.persona; }
    std::optional<std::string> takeawayText() const;
    std::optional<std::string> takeawayNarration() const;
    std::vector<OxaSuggestedPrompt> suggestedPrompts() const;

Q_SIGNALS:
    void changed();
    // A paced street has been dealt (and the bot has acted on it).
    void nextStreetDealt();

private:
    void runBot(HUForwardPlayEngine& copy) const;
    void dealStreetsAtOnce(HUForwardPlayEngine& copy) const;
    void commit(HUForwardPlayEngine copy, bool schedulesDeal);
    void fail(const std::exception& error);
    void scheduleDeal();
    void dealPacedStreet();
    void presentIntroduction();
    void presentTakeaway();

    HUForwardPlayEngine engine_;
    std::optional<std::string> errorMessage_;
    PlaySessionConfiguration configuration_;
    PlayStreetPace streetPace_;
    std::optional<uint64_t> pendingDeal_; // the ticket of the waiting pace, if any
    uint64_t nextDealTicket_ = 0;
    bool automaticallyPresentNarration_ = true;
    std::weak_ptr<OxaActivityNarrating> narration_;
    std::vector<HUActionOption> offeredActions_;
    Uuid sessionID_;
    Uuid takeawayPromptID_;
};

} // namespace oxa
