/*
 * Stages one coach for each gallery page, drives it into a fixed state and offers it to QML
 * through a single object. The constructor does all the staging, so the properties only hand out
 * pointers that are already set. A stage's layer is driven by the calls the app would make, while
 * its capture, policy and live session are scripted from here. The invokable methods work
 * differently: they put a stage into the shared OxaEnvironment, where a screen's elements find
 * their coach, and take it out again.
 */
#include "CoachSample.h"

#include "app/coach/OxaCoachStage.h"
#include "app/coach/OxaEnvironment.h"
#include "app/coach/OxaScriptedPill.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

#include <memory>
#include <vector>

namespace {

using oxa::OxaTranscriptMessage;
using oxa::OxaTranscriptRole;
using oxa::testing::OxaCoachStage;
using oxa::testing::OxaScriptedPill;

// The properties can be CONSTANT because the coach behind each one is chosen in the constructor
// and not replaced; what changes later changes inside that coach. `stages_` owns the stages, and
// the named members only point into it.
class CoachSamples : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* empty READ empty CONSTANT)
    Q_PROPERTY(QObject* conversation READ conversation CONSTANT)
    Q_PROPERTY(QObject* explain READ explain CONSTANT)
    Q_PROPERTY(QObject* elementThread READ elementThread CONSTANT)
    Q_PROPERTY(QVariantList failures READ failures CONSTANT)
    Q_PROPERTY(QObject* notice READ notice CONSTANT)
    Q_PROPERTY(QObject* rail READ rail CONSTANT)
    // The pill: listen, silent, "Stop", connecting, pending work, the rail owning the
    // conversation; live listening, thinking, speaking and muted; Live unavailable.
    Q_PROPERTY(QVariantMap pills READ pills CONSTANT)
    Q_PROPERTY(QObject* highlight READ highlight CONSTANT)
    Q_PROPERTY(QObject* question READ question CONSTANT)
    // The coach of a signed-in window over the sample dashboard: the panel open on an answered
    // question; a window whose screens register their elements with it (see `enterWindow`).
    Q_PROPERTY(QObject* dashboardPanel READ dashboardPanel CONSTANT)
    Q_PROPERTY(QObject* dashboardWindow READ dashboardWindow CONSTANT)

public:
    explicit CoachSamples(QObject* parent) : QObject(parent) {
        empty_ = make();
        // The panel is opened with no message added, which is what makes this the empty page.
        empty_->layer->presentPanel();

        conversation_ = make();
        OxaTranscriptMessage typed = message("p1", OxaTranscriptRole::player, "Should I have bet the turn?");
        conversation_->addMessage(typed);
        // The bold, italic and code marks are part of the text, so the page shows how the
        // transcript renders them.
        OxaTranscriptMessage judged = message("c1", OxaTranscriptRole::oxa,
                                              "**Yes** \u2014 with a *strong draw* you bet for value and fold equity. "
                                              "Size around `two thirds` of the pot.");
        judged.tone = oxa::OxaTranscriptTone::positive;
        conversation_->addMessage(judged);
        OxaTranscriptMessage voice = message("p2", OxaTranscriptRole::player, "And the river check?");
        voice.origin = oxa::OxaTranscriptOrigin::voice;
        conversation_->addMessage(voice);
        OxaTranscriptMessage wrong = message("c2", OxaTranscriptRole::oxa,
                                             "Not quite. Checking the river gave up value against a calling range.\n"
                                             "# Headings stay as typed\n- and so do lists");
        // Tone and interruption are separate flags, so this one reply shows a negative verdict
        // that was also cut short.
        wrong.tone = oxa::OxaTranscriptTone::negative;
        wrong.interrupted = true;
        conversation_->addMessage(wrong);
        OxaTranscriptMessage followed = message("c3", OxaTranscriptRole::oxa, "Want to drill river value bets next?");
        followed.followUps = {"Yes, start a drill", "Show me a hand"};
        conversation_->addMessage(followed);
        OxaTranscriptMessage streaming = message("c4", OxaTranscriptRole::oxa, "");
        streaming.isStreaming = true;
        // message() makes each reply of the coach eligible for actions, so this one, still empty
        // and arriving, has to be switched back.
        streaming.isEligibleForActions = false;
        conversation_->addMessage(streaming);
        conversation_->layer->presentPanel();

        explain_ = make();
        // The question about the element is open but has no messages yet; elementThread_ below
        // shows the same question once answered.
        explain_->layer->openElementQuestion({"table.pot", "Pot"});
        explain_->layer->presentPanel();

        elementThread_ = make();
        elementThread_->layer->openElementQuestion({"table.pot", "Pot"});
        // The last argument is the id of the element asked about above, and it ties both messages
        // to that question's thread.
        elementThread_->addMessage("e1", OxaTranscriptRole::player, "Explain Pot.", "table.pot");
        elementThread_->addMessage("e2", OxaTranscriptRole::oxa,
                                   "The **pot** is every chip bet so far: 14.50 here, after the flop.", "table.pot");
        // Reading aloud is asked for by message id, so the reply must already have been added.
        elementThread_->layer->toggleMessageReadAloud("e2");
        elementThread_->layer->presentPanel();

        // The page's list follows this order: index 0 is the missing microphone permission, index
        // 3 the audio engine that did not start.
        for (auto failure : {oxa::OxaVoiceCaptureFailure::microphonePermissionRequired,
                             oxa::OxaVoiceCaptureFailure::speechRecognitionNotInstalled,
                             oxa::OxaVoiceCaptureFailure::speechRecognitionUnavailable,
                             oxa::OxaVoiceCaptureFailure::audioEngineStartFailed}) {
            // Each failure needs a stage of its own, since a coach shows one state at a time. The
            // capture is started first, so that the failure reaches a capture already under way.
            auto stage = make();
            stage->layer->startVoiceCapture();
            stage->capture->onFailure(failure);
            failures_.append(QVariant::fromValue<QObject*>(stage->coach.get()));
        }

        notice_ = make();
        // Live is made unavailable before it is asked for; in the other order the request would be
        // met by a policy that still had its default.
        notice_->policy->available = false;
        notice_->layer->setParticipation(oxa::OxaParticipationState::live);

        rail_ = make();
        OxaTranscriptMessage lesson = message("l1", OxaTranscriptRole::oxa,
                                              "In this spot the button opens **wide**: about 45% of hands.");
        lesson.activityID = "lesson-7";
        rail_->addMessage(lesson);
        rail_->layer->startVoiceCapture();
        // The steps follow a real capture: start, permissions granted, then words heard. Nothing
        // ends the capture, so the page stays on a half-spoken question.
        rail_->capture->onPermissionsChanged({true, true, true});
        rail_->capture->onTranscriptChanged("why so wide");

        makePills();

        highlight_ = make();
        // The elements are registered before the highlight is shown, because it refers to them by
        // id. "dashboard.sessions" is left out of the highlight below and so stands for a card
        // that is not pointed at.
        for (const char* id : {"dashboard.win_rate", "dashboard.priority_leak", "dashboard.sessions"}) {
            oxa::OxaElement card;
            card.id = id;
            card.role = oxa::OxaElementRole::card;
            card.label = id;
            highlight_->layer->registry().registerElement(std::move(card));
        }
        // The version is read after the three registrations, so the request matches the registry
        // as it now stands.
        highlight_->layer->highlights().show({"dashboard.priority_leak", "dashboard.win_rate"},
                                            highlight_->layer->registry().version(),
                                            "Your biggest leak: you fold the big blind too often against a button open.");

        question_ = make();
        // The panel is not presented here, unlike on the `explain` page, so the question stands on
        // its own.
        question_->layer->openElementQuestion({"dashboard.priority_leak", "Priority leak"});

        dashboardPanel_ = make();
        dashboardPanel_->addMessage(message("q1", OxaTranscriptRole::player, "What's my biggest leak right now?"));
        OxaTranscriptMessage focus = message("a1", OxaTranscriptRole::oxa,
                                             "**Focus leak:** Passive Preflop Entries.\n\nYou call or limp into pots "
                                             "you should raise or fold: 25.6 points above the 7.0 you aim for.");
        focus.followUps = {"Show me a hand", "Start a drill"};
        dashboardPanel_->addMessage(focus);
        dashboardPanel_->layer->presentPanel();

        // This stage is left untouched until enterWindow; its elements come from the window's own
        // screens.
        dashboardWindow_ = make();
    }

    // The sample window's coach becomes the one every described element registers with, as a
    // signed-in window's does; `leaveWindow` takes it away again.
    Q_INVOKABLE void enterWindow() {
        // The environment is given plain pointers. They stay good because the stage lives in
        // `stages_` until this object is destroyed.
        oxa::OxaEnvironment::shared().set(dashboardWindow_->layer.get(), &dashboardWindow_->layer->registry(),
                                          std::nullopt, dashboardWindow_->coach.get());
    }
    Q_INVOKABLE void leaveWindow() {
        // The ring and the question are dropped first, so that the next enterWindow starts without
        // them. The last call names this window's layer, where signOut clears whatever is set.
        dashboardWindow_->layer->highlights().clear();
        dashboardWindow_->layer->closeElementQuestion();
        oxa::OxaEnvironment::shared().clearIfLayer(dashboardWindow_->layer.get());
    }
    // The window's coach rings the element, as of the registry's current version, with the
    // narration; false when the element is not registered. (Not `highlight`: that names the
    // highlight page's coach, and QML would find the property.)
    Q_INVOKABLE bool pointAt(const QString& elementID, const QString& narration) {
        auto& layer = *dashboardWindow_->layer;
        // A result from show means the request was turned down, so it is negated: no result gives
        // true.
        return !layer.highlights().show({elementID.toStdString()}, layer.registry().version(), narration.toStdString());
    }

    QObject* empty() const { return empty_->coach.get(); }
    QObject* conversation() const { return conversation_->coach.get(); }
    QObject* explain() const { return explain_->coach.get(); }
    QObject* elementThread() const { return elementThread_->coach.get(); }
    QVariantList failures() const { return failures_; }
    QObject* notice() const { return notice_->coach.get(); }
    QObject* rail() const { return rail_->coach.get(); }
    QVariantMap pills() const { return pills_; }
    QObject* highlight() const { return highlight_->coach.get(); }
    QObject* question() const { return question_->coach.get(); }
    QObject* dashboardPanel() const { return dashboardPanel_->coach.get(); }
    QObject* dashboardWindow() const { return dashboardWindow_->coach.get(); }

    // The activity screens' pages as a signed-in window shows them: `signIn` puts a fresh coach in
    // the window's environment, its conversation on `activityID` one reply long when `reply` is
    // not empty; `signOut` takes it away again.
    Q_INVOKABLE void signIn(const QString& activityID, const QString& reply) {
        // Each sign-in adds a stage, and the earlier ones are kept, so a page still holding the
        // previous coach does not lose it.
        OxaCoachStage* stage = make();
        // With an empty reply the conversation stays empty and the activity id goes unused.
        if (!reply.isEmpty()) {
            OxaTranscriptMessage made = message("a1", OxaTranscriptRole::oxa, reply.toStdString());
            made.activityID = activityID.toStdString();
            stage->addMessage(std::move(made));
        }
        // The environment is set only after the reply is in place, so a screen that looks up the
        // coach finds the conversation complete.
        oxa::OxaEnvironment::shared().set(stage->layer.get(), &stage->layer->registry(), std::nullopt,
                                          stage->coach.get());
    }
    Q_INVOKABLE void signOut() { oxa::OxaEnvironment::shared().clear(); }

private:
    // One pill per state, its live session scripted.
    void makePills() {
        // Stages one pill and files its coach under `name`. The order is fixed: the script is
        // installed on the stage, `set` puts both into the wanted state, and changed() then
        // announces it.
        const auto pill = [this](const char* name, const std::function<void(OxaCoachStage&, OxaScriptedPill&)>& set) {
            OxaCoachStage* stage = make();
            // The script is built on the stage by reference. Both are held through unique_ptr, so
            // references to them survive when the vectors grow.
            scripts_.push_back(std::make_unique<OxaScriptedPill>(*stage));
            OxaScriptedPill& script = *scripts_.back();
            script.install();
            set(*stage, script);
            // `set` writes plain fields that announce nothing themselves; without this call the
            // pill could go on showing the script's starting values.
            script.changed();
            pills_.insert(QString::fromLatin1(name), QVariant::fromValue<QObject*>(stage->coach.get()));
        };
        using S = oxa::OxaLiveStatus;
        using V = oxa::OxaVoiceVisualState;
        // Nothing is set, so this is the pill as a new stage and script leave it.
        pill("listen", [](OxaCoachStage&, OxaScriptedPill&) {});
        pill("silent", [](OxaCoachStage& stage, OxaScriptedPill&) {
            stage.layer->setParticipation(oxa::OxaParticipationState::silent);
        });
        pill("stop", [](OxaCoachStage& stage, OxaScriptedPill&) {
            stage.addMessage("c1", OxaTranscriptRole::oxa, "Fold the river: the bet is polarised.");
            // The message is there only to be read aloud, which is the state in which the pill
            // offers to stop.
            stage.layer->toggleMessageReadAloud("c1");
        });
        pill("connecting", [](OxaCoachStage&, OxaScriptedPill& script) {
            script.liveStatus = S::connecting;
            // The status and the picture are set apart: connecting borrows the look of thinking.
            script.voiceVisualState = V::thinking;
        });
        pill("pending", [](OxaCoachStage&, OxaScriptedPill& script) { script.hasPendingWork = true; });
        pill("rail", [](OxaCoachStage& stage, OxaScriptedPill&) { stage.layer->takeConversationIntoRail(); });
        pill("listening", [](OxaCoachStage&, OxaScriptedPill& script) {
            script.liveStatus = S::listening;
            script.voiceVisualState = V::listening;
            // Listening gets an input level and speaking, below, an output level; both are fixed,
            // so the pages look the same on each run.
            script.inputLevel = 0.55;
        });
        pill("thinking", [](OxaCoachStage&, OxaScriptedPill& script) {
            script.liveStatus = S::thinking;
            script.voiceVisualState = V::thinking;
        });
        pill("speaking", [](OxaCoachStage&, OxaScriptedPill& script) {
            script.liveStatus = S::speaking;
            script.voiceVisualState = V::speaking;
            script.outputLevel = 0.7;
        });
        pill("muted", [](OxaCoachStage&, OxaScriptedPill& script) {
            // Muting is a flag beside the status, so the session still counts as listening. The
            // input of 0.8 is higher than the 0.55 of the listening pill, so a muted pill that
            // still followed the microphone would stand out.
            script.liveStatus = S::listening;
            script.isLiveMuted = true;
            script.voiceVisualState = V::muted;
            script.inputLevel = 0.8;
        });
        pill("liveUnavailable", [](OxaCoachStage& stage, OxaScriptedPill&) {
            // Unlike on the `notice` page, a reason is given as well and Live is not asked for, so
            // the pill shows what it says before any attempt.
            stage.policy->available = false;
            stage.policy->reason = "Live is paused while your plan renews. Typed questions and read-aloud replies "
                                   "work as usual.";
        });
    }

    // The returned pointer is borrowed: `stages_` owns the stage, and callers must not delete it.
    OxaCoachStage* make() {
        stages_.push_back(std::make_unique<OxaCoachStage>());
        return stages_.back().get();
    }
    static OxaTranscriptMessage message(const std::string& id, OxaTranscriptRole role, const std::string& text) {
        OxaTranscriptMessage made;
        made.id = id;
        made.role = role;
        made.text = text;
        // Only the coach's replies can take actions; a player's message starts with this false.
        // Callers change the returned copy before adding it.
        made.isEligibleForActions = role == OxaTranscriptRole::oxa;
        return made;
    }

    // Declared before `scripts_` on purpose to keep: members are destroyed in reverse order, so
    // the scripts go first, while the stages they refer to still exist.
    std::vector<std::unique_ptr<OxaCoachStage>> stages_;
    OxaCoachStage* empty_ = nullptr;
    OxaCoachStage* conversation_ = nullptr;
    OxaCoachStage* explain_ = nullptr;
    OxaCoachStage* elementThread_ = nullptr;
    QVariantList failures_;
    OxaCoachStage* notice_ = nullptr;
    OxaCoachStage* rail_ = nullptr;
    std::vector<std::unique_ptr<OxaScriptedPill>> scripts_;
    QVariantMap pills_;
    OxaCoachStage* highlight_ = nullptr;
    OxaCoachStage* question_ = nullptr;
    OxaCoachStage* dashboardPanel_ = nullptr;
    OxaCoachStage* dashboardWindow_ = nullptr;
};

} // namespace

void installCoachSample(QQmlEngine& engine) {
    // The context property does not take ownership, so the engine is made the parent and deletes
    // the object. All the stages are built here, before QML reads the first property.
    engine.rootContext()->setContextProperty(QStringLiteral("coachSamples"), new CoachSamples(&engine));
}

#include "CoachSample.moc"
