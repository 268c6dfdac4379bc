#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <optional>

namespace devservice {

// The service's own answer to a coach turn that no test has scripted, so that a person running
// the app on one machine can talk to the coach. It has no model and no network: it reads what
// the turn carries (its kind and text, the screen snapshot and its facts), asks the app at most
// one tool request, and streams a short markdown reply whose first sentence says that it comes
// from this stand-in and not from the real coach. Every id is the turn's id and a counter, so
// one input always gives the same frames. Whatever the turn holds, it never throws: a missing
// or mistyped member reads as absent, and texts quoted from the app are cut short.
class CoachStandIn final : public QObject {
public:
    static constexpr const char* opening =
        "This reply comes from the local stand-in service, not from the real OXA coach.";

    struct Pacing {
        // Between two reply deltas.
        int deltaIntervalMs = 40;
        // How long a tool answer is waited for before the reply goes on without it.
        int toolWaitMs = 10'000;
        // The whole reply to a memory ("dreamer") turn; empty proposes nothing.
        QString dreamerReply;
    };

    // `turn` is the app's "turn" frame, `turnBytes` its size on the wire; `send` writes one
    // frame to the app; `finished` is told once, after the last frame of the reply.
    CoachStandIn(QJsonObject turn, qsizetype turnBytes, Pacing pacing, std::function<void(const QJsonObject&)> send,
                 std::function<void()> finished, QObject* parent);

    void start();
    // A client frame while the reply runs: the answer to the tool request in flight. Returns why
    // the frame is refused (something else came while an answer was awaited), or an empty text.
    QString received(const QJsonObject& frame);
    // "reply_done" marked interrupted, at once.
    void cancel();
    // Stops sending anything, without a last frame (the turn ended otherwise).
    void halt();

private:
    enum class AnswerKind { ok, failed, timedOut };
    struct ToolAnswer {
        AnswerKind kind = AnswerKind::timedOut;
        QJsonValue result;
        QString error;
    };
    using Continuation = std::function<void(const ToolAnswer&)>;
    // One step of the reply: a delta of text, or an action (a tool request, a highlight).
    struct Step {
        QString text;
        std::function<void()> action;
    };
    struct Awaited {
        QString requestID;
        Continuation answered;
    };

    void tick();
    // The awaited answer came, or the wait ended.
    void resume(const ToolAnswer& answer);
    void finish();
    // Queues the text as deltas of a few words each.
    void say(const QString& text);
    void then(std::function<void()> action) { steps_.push_back(Step{{}, std::move(action)}); }
    void ask(const QString& kind, const QString& name, const QJsonObject& arguments, Continuation answered);
    QString nextID(const char* what);

    void composeScreenReply();
    void composePress(const QString& label);
    void composeElementQuestion();
    void composeDiscussion();
    // The payload's "line", else its `fallbackKey` member, else its `lastKey` member, quoted; else
    // `nothing`.
    void composeFromPayload(const char* fallbackKey, const QString& nothing, const char* lastKey = nullptr);
    void sayFocusLeak();
    void sayControls();
    // The reply's sentence for a tool answer that did not come (naming `what` was asked), or for a
    // failure: `refusal` followed by the app's own sentence in quotes.
    QString failureSentence(const ToolAnswer& answer, const QString& what, const QString& refusal) const;
    // The text with every id of the snapshot's elements in it replaced by that element's label.
    QString withLabelsForIDs(QString text) const;

    QJsonObject turn_;
    QJsonObject snapshot_;
    QJsonObject input_;
    QString turnID_;
    QString messageID_;
    qsizetype turnBytes_;
    Pacing pacing_;
    std::function<void(const QJsonObject&)> send_;
    std::function<void()> finished_;
    std::deque<Step> steps_;
    std::optional<Awaited> awaited_;
    QTimer ticker_;
    QTimer toolWait_;
    qsizetype replyBytes_ = 0;
    int counter_ = 0;
    bool done_ = false;
};

} // namespace devservice
