/*
 * Plays the coach for one turn without a model: it reads the turn's snapshot, composes fixed
 * sentences around it, and streams them to the app as JSON frames. The composing methods send
 * nothing themselves; they queue steps, each a piece of text or an action, and tick() works
 * through the queue, sending one text delta per timer tick. A tool request is such an action: it
 * sets awaited_, which holds the queue still until received() or the wait timer calls resume()
 * with an answer. When the queue runs dry, finish() reports usage and closes the reply, while
 * cancel() closes it as interrupted. Both go through halt(), whose done_ flag turns later ticks,
 * answers and cancels into no-ops.
 */
#include "CoachStandIn.h"

#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace devservice {
namespace {

// Texts taken from the app are quoted at most this long, so that no turn, however large,
// streams for longer than a short reply would.
constexpr qsizetype quotedCharacters = 400;
// At most this many of an element's facts are listed.
constexpr int listedFacts = 8;
// A delta ends at the first space after this many characters.
constexpr qsizetype deltaCharacters = 24;
// Lists and objects inside a fact are read this deep; deeper ones are an ellipsis.
constexpr int nestedWordsDepth = 4;

// Looked up among the snapshot's elements and sent back in the highlight frame, so it has to equal
// the app's element id exactly.
const char* const priorityCardID = "dashboard.priority_leak.card";

QString standInQuoted(const QString& text) {
    if (text.size() <= quotedCharacters) return text;
    // A text of 401 units becomes 400 plus the ellipsis. If unit 399 opens a surrogate pair, only
    // 399 are kept, so the pair is dropped whole.
    qsizetype end = quotedCharacters;
    // Never half a surrogate pair.
    if (text.at(end - 1).isHighSurrogate()) --end;
    return text.left(end) + QChar(0x2026);
}

// "player_profile" -> "player profile".
QString standInWords(const QString& wireText) { return standInQuoted(wireText).replace(QLatin1Char('_'), QLatin1Char(' ')); }

// "A", "A and B", "A, B and C"; "none" for no items.
QString standInListed(const QStringList& items) {
    // The callers pass lists that may be empty, and items.back() below needs at least one item.
    if (items.isEmpty()) return QStringLiteral("none");
    if (items.size() == 1) return items.front();
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.back();
}

// A value as a sentence reads it: a list's items joined as words, an object's members as
// "name: value" pairs, never JSON's brackets and quotes. Only as much as can be quoted is made.
QString standInWordsOf(const QJsonValue& value, int depth = 0) {
    // Strings come back whole at any depth; standInValueText() does the final cut.
    if (value.isString()) return value.toString();
    if (value.isBool()) return value.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
    // Twelve significant digits hide binary rounding noise, so 0.1 + 0.2 reads as 0.3; a whole
    // number of 13 digits or more turns to exponent form.
    if (value.isDouble()) return QString::number(value.toDouble(), 'g', 12);
    // The outermost value has depth 0, so containers at depths 0 to 3 are read and one at depth 4
    // becomes the ellipsis, even if it is empty. This also bounds the recursion.
    if ((value.isArray() || value.isObject()) && depth >= nestedWordsDepth) return QString(QChar(0x2026));
    QStringList parts;
    qsizetype length = 0;
    // Returns false once the parts together exceed the quoting limit, which ends the caller's
    // loop. The part that crossed the limit is kept: with parts of 300 and 200 characters both
    // stay, the total of 500 stops the loop, and standInQuoted() then sees a text long enough to
    // cut and mark with an ellipsis.
    const auto add = [&](QString part) {
        length += part.size();
        parts.append(std::move(part));
        return length <= quotedCharacters;
    };
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            if (!add(standInWordsOf(item, depth + 1))) break;
        return standInListed(parts);
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!add(it.key() + QStringLiteral(": ") + standInWordsOf(it.value(), depth + 1))) break;
        return parts.isEmpty() ? QStringLiteral("none") : parts.join(QStringLiteral("; "));
    }
    // Null and undefined values end up here, and read the same as an empty list or object.
    return QStringLiteral("none");
}

QString standInValueText(const QJsonValue& value) { return standInQuoted(standInWordsOf(value)); }

// The name and status of a leak as the facts ("name", "leak_id") or the focus tool ("name",
// "leakID", or an item's "title") give it; empty when it names none.
QString standInLeakLine(const QJsonObject& leak) {
    // toString() gives an empty string for a missing or non-string member, so each absent key
    // falls through to the next one: name, title, leak_id, leakID.
    QString name = leak.value("name").toString();
    for (const char* key : {"title", "leak_id", "leakID"})
        if (name.isEmpty()) name = leak.value(key).toString();
    if (name.isEmpty()) return {};
    QString line = QStringLiteral("**Focus leak:** ") + standInQuoted(name);
    const QString status = leak.value("status").toString();
    if (!status.isEmpty()) line += QStringLiteral(" (") + standInWords(status) + QLatin1Char(')');
    return line + QLatin1Char('.');
}

// Returns what follows "press" in the player's text, or an empty string when the text is no press
// request, which start() takes as a cue to describe the screen instead.
QString standInPressLabel(const QString& text) {
    const QString trimmed = text.trimmed();
    // The sixth character must be a space, so "pressure" is no request and neither is "press"
    // alone. The size test comes first because at(5) needs six characters.
    if (!trimmed.startsWith(QLatin1String("press"), Qt::CaseInsensitive) || trimmed.size() < 6 ||
        !trimmed.at(5).isSpace())
        return {};
    QString label = trimmed.mid(6).trimmed();
    // "Press Train." and "press \"Train\"" name the same control.
    while (label.endsWith(QLatin1Char('.')) || label.endsWith(QLatin1Char('!'))) label.chop(1);
    // Each pass strips at most one mark from each end. Curly quotes need two passes: the opening
    // one goes in the second and the closing one in the third. Full stops are removed before this,
    // so that in "press \"Train\"." the closing quote is at the end by now.
    for (const QChar quote : {QChar('"'), QChar(0x201C), QChar(0x201D), QChar('\'')}) {
        if (label.startsWith(quote)) label.remove(0, 1);
        if (label.endsWith(quote)) label.chop(1);
    }
    // For "press ." nothing is left, and the empty result counts as no request.
    return label.trimmed();
}

// A label's words, as the player says them: letters and digits in any letter case, whatever the
// punctuation between them ("Start lesson: Seats, button and blinds" starts "start lesson").
QStringList standInLabelWords(const QString& text) {
    QStringList words;
    QString word;
    for (const QChar character : text) {
        if (character.isLetterOrNumber()) {
            word += character.toCaseFolded();
        } else if (!word.isEmpty()) {
            // exchange() hands over the finished word and leaves an empty one to collect the next,
            // so runs of punctuation produce no empty words.
            words.append(std::exchange(word, QString()));
        }
    }
    if (!word.isEmpty()) words.append(word);
    return words;
}

// "**A**", "**A** or **B**", "**A**, **B** or **C**".
QString standInAlternatives(const QStringList& labels) {
    // The list must hold at least one label, since back() is taken without a check.
    QStringList bold;
    for (const QString& label : labels) bold.append(QStringLiteral("**") + standInQuoted(label) + QStringLiteral("**"));
    if (bold.size() == 1) return bold.front();
    return bold.mid(0, bold.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + bold.back();
}

} // namespace

CoachStandIn::CoachStandIn(QJsonObject turn, qsizetype turnBytes, Pacing pacing,
                           std::function<void(const QJsonObject&)> send, std::function<void()> finished,
                           QObject* parent)
    : QObject(parent), turn_(std::move(turn)), turnBytes_(turnBytes), pacing_(pacing), send_(std::move(send)),
      finished_(std::move(finished)) {
    // toObject() and toString() give empty values for missing members, so a turn without a
    // snapshot still gets a reply, just one with little to say.
    snapshot_ = turn_.value("snapshot").toObject();
    input_ = turn_.value("turn").toObject();
    turnID_ = turn_.value("turnID").toString();
    // nextID() builds on turnID_, so this has to come after turnID_ is read.
    messageID_ = nextID("message");
    ticker_.setInterval(std::max(0, pacing_.deltaIntervalMs));
    connect(&ticker_, &QTimer::timeout, this, &CoachStandIn::tick);
    toolWait_.setSingleShot(true);
    toolWait_.setInterval(std::max(0, pacing_.toolWaitMs));
    connect(&toolWait_, &QTimer::timeout, this, [this] {
        // The wait may run out when no request is pending, and resume() dereferences awaited_.
        // received() sets only ok or failed, so an answer left at its defaults is the one that
        // tells of a timeout.
        if (awaited_) resume(ToolAnswer{});
    });
}

// Queues the whole reply for the turn's kind and then sends the first delta at once rather than
// after one interval.
void CoachStandIn::start() {
    const QString kind = input_.value("kind").toString();
    // A background memory turn gets the scripted reply, by default an empty one.
    if (kind == QLatin1String("dreamer")) {
        if (!pacing_.dreamerReply.isEmpty()) say(pacing_.dreamerReply);
        // The timer starts before tick(), here and below: with an empty queue tick() finishes the
        // turn and stops the timer, and starting it afterwards would leave it running on a
        // finished turn.
        ticker_.start();
        return tick();
    }
    say(QString::fromLatin1(opening) + QStringLiteral("\n\n"));
    if (kind == QLatin1String("element_question")) {
        composeElementQuestion();
    } else if (kind == QLatin1String("discuss")) {
        composeDiscussion();
    } else if (kind == QLatin1String("activity_intro") || kind == QLatin1String("check_feedback") ||
               kind == QLatin1String("completion")) {
        // A drill verdict's facts carry no line of their own: its feedback sentence is what to say.
        composeFromPayload("fallbackText", QStringLiteral("I have nothing to add to this step."), "explanation");
    } else if (kind == QLatin1String("proactive")) {
        // With no fallback key, a payload without a "line" gets the fixed sentence.
        composeFromPayload(nullptr, QStringLiteral("Nothing to point out right now."));
    } else if (const QString label = standInPressLabel(input_.value("text").toString()); !label.isEmpty()) {
        composePress(label);
    } else {
        composeScreenReply();
    }
    ticker_.start();
    tick();
}

// Returns an empty string when the frame is accepted or ignored, else a sentence saying what was
// expected. A mismatched frame leaves the request pending and its wait running. An answer that
// comes after the timeout is ignored if nothing else is awaited.
QString CoachStandIn::received(const QJsonObject& frame) {
    if (done_ || !awaited_) return {};
    if (frame.value("type").toString() != QLatin1String("tool_result") ||
        frame.value("requestID").toString() != awaited_->requestID)
        return QStringLiteral("Expected the tool_result of request ") + awaited_->requestID + QLatin1Char('.');
    toolWait_.stop();
    ToolAnswer answer;
    const QJsonValue ok = frame.value("ok");
    // Only a JSON true counts as success; a missing "ok" or the string "true" is a failure.
    answer.kind = ok.isBool() && ok.toBool() ? AnswerKind::ok : AnswerKind::failed;
    answer.result = frame.value("result");
    answer.error = frame.value("error").toString();
    resume(answer);
    return {};
}

// Needs a pending request. It sends nothing itself: the steps the continuation queues go out on
// the following ticks.
void CoachStandIn::resume(const ToolAnswer& answer) {
    // The continuation is taken out and awaited_ cleared before the call, so that the queue is
    // free to move again and the running function does not live in a member that halt() resets.
    const Continuation answered = std::exchange(awaited_, std::nullopt)->answered;
    // What the answer adds comes before the steps queued after the request.
    std::deque<Step> rest = std::exchange(steps_, {});
    answered(answer);
    for (Step& step : rest) steps_.push_back(std::move(step));
}

void CoachStandIn::cancel() {
    if (done_) return;
    // halt() sets done_ before any callback runs, so a cancel() called from within send_ or
    // finished_ returns at once. An interrupted reply reports no usage.
    halt();
    send_(QJsonObject{{"type", "reply_done"}, {"turnID", turnID_}, {"messageID", messageID_}, {"interrupted", true}});
    if (finished_) finished_();
}

// Leaves the turn, message ID and byte counts untouched, as cancel() and finish() still put them
// into their last frames.
void CoachStandIn::halt() {
    done_ = true;
    ticker_.stop();
    toolWait_.stop();
    steps_.clear();
    awaited_.reset();
}

void CoachStandIn::tick() {
    // The ticker keeps running while an answer is awaited; these ticks do nothing, and the first
    // one after resume() carries on.
    if (done_ || awaited_) return;
    while (!steps_.empty()) {
        Step step = std::move(steps_.front());
        // The step leaves the queue before it runs, because its action may push steps or halt the
        // turn, which clears the queue.
        steps_.pop_front();
        if (step.action) {
            step.action();
            // The action may have sent a tool request or ended the turn. Otherwise the loop goes
            // on, so a highlight costs no tick of its own and goes out together with the next
            // delta.
            if (done_ || awaited_) return;
            continue;
        }
        // Counted in UTF-8 bytes, not characters, for the usage frame.
        replyBytes_ += step.text.toUtf8().size();
        send_(QJsonObject{{"type", "reply_delta"}, {"turnID", turnID_}, {"messageID", messageID_}, {"text", step.text}});
        return;
    }
    // Reached when no text is left to send. After a last text step this is the next tick, because
    // sending a delta returns above.
    finish();
}

void CoachStandIn::finish() {
    halt();
    // Usage goes before reply_done, which closes the reply. Token counts are estimated as a
    // quarter of the bytes, rounded down: a reply of 1003 bytes counts as 250.
    send_(QJsonObject{{"type", "usage"},
                      {"turnID", turnID_},
                      {"inputTokens", static_cast<qint64>(turnBytes_ / 4)},
                      {"cachedInputTokens", 0},
                      {"outputTokens", static_cast<qint64>(replyBytes_ / 4)}});
    send_(QJsonObject{{"type", "reply_done"},
                      {"turnID", turnID_},
                      {"messageID", messageID_},
                      {"interrupted", false},
                      {"followUps", QJsonArray{"What should I work on first?", "How do I practise my focus leak?"}}});
    if (finished_) finished_();
}

void CoachStandIn::say(const QString& text) {
    QString piece;
    for (const QChar character : text) {
        piece += character;
        if (character == QLatin1Char(' ') && piece.size() >= deltaCharacters) {
            steps_.push_back(Step{std::exchange(piece, QString()), {}});
        }
    }
    if (!piece.isEmpty()) steps_.push_back(Step{piece, {}});
}

// Queues a tool request. Its IDs are made and its wait starts when the step runs, so the text
// queued before it is streamed first and does not use up the waiting time.
void CoachStandIn::ask(const QString& kind, const QString& name, const QJsonObject& arguments, Continuation answered) {
    then([this, kind, name, arguments, answered = std::move(answered)] {
        QJsonObject request{{"type", "tool_request"}, {"requestID", nextID("request")}, {"turnID", turnID_},
                            {"kind", kind},           {"name", name},                  {"arguments", arguments}};
        if (kind == QLatin1String("command")) request["operationID"] = nextID("operation");
        // Recorded before sending, so that an answer delivered from inside send_ already finds its
        // request.
        awaited_ = Awaited{request.value("requestID").toString(), answered};
        send_(request);
        toolWait_.start();
    });
}

QString CoachStandIn::nextID(const char* what) {
    // One counter serves every kind of ID, so a command with request "t1-request-2" gets
    // "t1-operation-3".
    return turnID_ + QLatin1Char('-') + QLatin1String(what) + QLatin1Char('-') + QString::number(++counter_);
}

// What the screen shows, the focus leak, and what the stand-in can press.
void CoachStandIn::composeScreenReply() {
    const QJsonObject route = snapshot_.value("route").toObject();
    const QString tab = route.value("tab").toString(QStringLiteral("unknown"));
    // "none" is both the app's word and the default here, so a route without a detail names no
    // page. For tab "drills" and detail "leak_deep_dive" the sentence reads "the drills tab, leak
    // deep dive page".
    const QString detail = route.value("detail").toObject().value("kind").toString(QStringLiteral("none"));
    QString screen = QStringLiteral("**On screen:** the ") + standInWords(tab) + QStringLiteral(" tab");
    if (detail != QLatin1String("none")) screen += QStringLiteral(", ") + standInWords(detail) + QStringLiteral(" page");
    const QString overlay = route.value("overlay").toObject().value("kind").toString();
    if (!overlay.isEmpty()) screen += QStringLiteral(", under the ") + standInWords(overlay) + QStringLiteral(" overlay");
    say(screen + QStringLiteral(".\n\n"));
    sayFocusLeak();
    // Queued behind a possible focus request; resume() keeps it after that request's answer.
    sayControls();
}

// Takes the leak from the screen's own facts where they name one, and asks the app only otherwise,
// so a tool request is not made on every screen reply.
void CoachStandIn::sayFocusLeak() {
    const QJsonObject facts = snapshot_.value("facts").toObject();
    const QString kind = facts.value("kind").toString();
    QString line;
    if (kind == QLatin1String("dashboard_home")) line = standInLeakLine(facts.value("priority_leak").toObject());
    else if (kind == QLatin1String("leak_deep_dive")) line = standInLeakLine(facts.value("leak").toObject());

    bool onCard = false;
    for (const QJsonValue& element : snapshot_.value("elements").toArray())
        onCard = onCard || element.toObject().value("id").toString() == QLatin1String(priorityCardID);
    // Captures onCard by value because it runs as a later step. Without the card on screen there
    // is nothing to point at and no frame is sent.
    const auto highlight = [this, onCard] {
        if (!onCard) return;
        send_(QJsonObject{{"type", "highlight"},
                          {"turnID", turnID_},
                          {"elementIDs", QJsonArray{priorityCardID}},
                          {"registryVersion", snapshot_.value("registryVersion").toInteger(0)},
                          {"narration", "Your focus leak is on this card."}});
    };

    if (!line.isEmpty()) {
        say(line + QStringLiteral("\n\n"));
        // Queued after the text, so the card lights up only once the sentence about it has been
        // streamed.
        then(highlight);
        return;
    }
    // The screen names none: the app's focus plan does.
    ask("read", "get_priority_focus", {}, [this, highlight](const ToolAnswer& answer) {
        if (answer.kind != AnswerKind::ok) {
            say(QStringLiteral("**Focus leak:** ") +
                failureSentence(answer, "your focus leak", QStringLiteral("The app could not tell me: ")) +
                QStringLiteral("\n\n"));
            return;
        }
        const QJsonObject focus = answer.result.toObject();
        QString found = standInLeakLine(focus.value("priorityLeak").toObject());
        // An empty "items" array is fine: first() then gives an undefined value, which becomes an
        // empty object and an empty line.
        if (found.isEmpty()) found = standInLeakLine(focus.value("items").toArray().first().toObject());
        if (!found.isEmpty()) {
            say(found + QStringLiteral("\n\n"));
            return then(highlight);
        }
        QString none = QStringLiteral("**Focus leak:** the app has none for you yet.");
        const QString advice = focus.value("nextAdvice").toArray().first().toString();
        if (!advice.isEmpty()) none += QStringLiteral(" It says: ") + standInQuoted(advice);
        say(none + QStringLiteral("\n\n"));
    });
}

void CoachStandIn::sayControls() {
    QStringList labels;
    for (const QJsonValue& value : snapshot_.value("elements").toArray()) {
        const QJsonObject element = value.toObject();
        // Takes the first three pressable elements that have a label, in snapshot order.
        if (labels.size() < 3 && element.value("activatable").toBool() && !element.value("label").toString().isEmpty())
            labels.append(QStringLiteral("**") + standInQuoted(element.value("label").toString()) + QStringLiteral("**"));
    }
    if (labels.isEmpty()) return;
    say(QStringLiteral("**I can press for you:** ") + labels.join(QStringLiteral(", ")) +
        QStringLiteral(". Say \"press\" and a label."));
}

void CoachStandIn::composePress(const QString& label) {
    // The snapshot carries each control's label only, which often says more than the control
    // shows ("Cash analysis" for "Cash", "Text size Large" for "Large"): the words said match a
    // label whole, else its first or its last words. A control it may press comes first; else one
    // it may only point at, which the app is asked for all the same so that the player reads the
    // app's refusal. Two that match as well are named, and neither is pressed.
    const QStringList said = standInLabelWords(label);
    std::vector<QJsonObject> whole;
    std::vector<QJsonObject> partly;
    for (const QJsonValue& value : snapshot_.value("elements").toArray()) {
        const QJsonObject element = value.toObject();
        // An element with a command that is not activatable stays a candidate, for the app to
        // refuse. A label of punctuation only has no words and matches nothing.
        if (said.isEmpty() || !(element.value("activatable").toBool() || element.contains("command"))) continue;
        const QStringList words = standInLabelWords(element.value("label").toString());
        if (words == said) {
            whole.push_back(element);
        } else if (words.size() > said.size() && (words.mid(0, said.size()) == said || words.mid(words.size() - said.size()) == said)) {
            partly.push_back(element);
        }
    }
    // Whole matches win before pressability is looked at: if "Train" may only be pointed at and
    // "Train now" may be pressed, "press train" still means "Train".
    std::vector<QJsonObject> matched = whole.empty() ? partly : whole;
    if (std::any_of(matched.begin(), matched.end(), [](const QJsonObject& e) { return e.value("activatable").toBool(); }))
        std::erase_if(matched, [](const QJsonObject& e) { return !e.value("activatable").toBool(); });
    if (matched.empty()) {
        say(QStringLiteral("I found no control called \"") + standInQuoted(label) +
            QStringLiteral("\" on this screen, so I pressed nothing.\n\n"));
        sayControls();
        return;
    }
    if (matched.size() > 1) {
        QStringList labels;
        // Two elements can share a label; it is listed once, and the sentence then says that more
        // than one control has that name, since saying the whole label would not tell them apart.
        for (const QJsonObject& element : matched)
            if (!labels.contains(element.value("label").toString())) labels.append(element.value("label").toString());
        say(labels.size() == 1 ? QStringLiteral("More than one control is called ") + standInAlternatives(labels) +
                                     QStringLiteral(", so I pressed nothing.")
                               : QStringLiteral("\"") + standInQuoted(label) + QStringLiteral("\" could be ") +
                                     standInAlternatives(labels) +
                                     QStringLiteral(", so I pressed nothing. Say \"press\" and the whole label."));
        return;
    }
    const QJsonObject& target = matched.front();
    // Built now and captured by value, because target refers into a local vector that is gone when
    // the answer arrives.
    const QString shown = QStringLiteral("**") + standInQuoted(target.value("label").toString()) + QStringLiteral("**");
    const QJsonObject arguments{{"elementID", target.value("id").toString()},
                                {"registryVersion", snapshot_.value("registryVersion").toInteger(0)}};
    // What the app did is said once it has answered: it may refuse.
    ask("command", "activate_element", arguments, [this, shown](const ToolAnswer& answer) {
        if (answer.kind == AnswerKind::ok) return say(QStringLiteral("The app pressed ") + shown + QLatin1Char('.'));
        say(failureSentence(answer, QStringLiteral("the press of ") + shown,
                            QStringLiteral("The app did not press ") + shown + QStringLiteral(": ")));
    });
}

void CoachStandIn::composeElementQuestion() {
    // What the snapshot says about the element is queued before the app is asked, so the player
    // gets that much even if the request fails or times out.
    const QString elementID = input_.value("elementID").toString();
    std::optional<QJsonObject> element;
    for (const QJsonValue& value : snapshot_.value("elements").toArray())
        if (!element && value.toObject().value("id").toString() == elementID) element = value.toObject();
    if (element) {
        QString about = QStringLiteral("**") + standInQuoted(element->value("label").toString()) +
                        QStringLiteral("** is a ") + standInWords(element->value("role").toString(QStringLiteral("text"))) +
                        QStringLiteral(" on this screen");
        if (element->value("activatable").toBool()) about += QStringLiteral("; I can press it for you");
        else if (element->contains("command")) about += QStringLiteral("; only you can press it");
        say(about + QStringLiteral(".\n\n"));
    } else {
        say(QStringLiteral("I cannot find the control you asked about on this screen.\n\n"));
    }
    ask("read", "read_screen", {}, [this, elementID](const ToolAnswer& answer) {
        if (answer.kind != AnswerKind::ok)
            return say(failureSentence(answer, "the screen", QStringLiteral("The app could not show me the screen: ")));
        const QJsonObject facts =
            answer.result.toObject().value("elementFacts").toObject().value(elementID).toObject();
        if (facts.isEmpty()) return say(QStringLiteral("The app registered no facts for it."));
        QString list = QStringLiteral("What the app registered for it:\n");
        int listed = 0;
        // QJsonObject iterates in key order, so a longer set is cut to the first eight keys by
        // name, not to the most important ones.
        for (auto it = facts.begin(); it != facts.end() && listed < listedFacts; ++it, ++listed)
            list += QStringLiteral("- ") + standInQuoted(it.key()) + QStringLiteral(": ") + standInValueText(it.value()) +
                    QLatin1Char('\n');
        say(list);
    });
}

// Only repeats what the turn names: the message itself is not looked up and no tool is asked.
void CoachStandIn::composeDiscussion() {
    const QString messageID = input_.value("messageID").toString();
    QString text = messageID.isEmpty() ? QStringLiteral("You want to talk about an earlier message, but the turn names none.")
                                       : QStringLiteral("You want to talk about the message `") +
                                             standInQuoted(messageID) + QStringLiteral("`.");
    const QString question = input_.value("text").toString();
    if (!question.isEmpty()) text += QStringLiteral(" You asked: \"") + standInQuoted(question) + QStringLiteral("\"");
    say(text + QStringLiteral(" The real coach would go through it with you; I can only say what your screen shows."));
}

// Says the first non-empty text of "line", fallbackKey and lastKey, or the given sentence when
// there is none. A null key is skipped. A check_feedback payload with only an "explanation"
// therefore has that read out.
void CoachStandIn::composeFromPayload(const char* fallbackKey, const QString& nothing, const char* lastKey) {
    const QJsonObject payload = input_.value("payload").toObject();
    QString line = payload.value("line").toString();
    if (line.isEmpty() && fallbackKey) line = payload.value(fallbackKey).toString();
    if (line.isEmpty() && lastKey) line = payload.value(lastKey).toString();
    say(line.isEmpty() ? nothing : standInQuoted(line));
}

// The refusal text has to end ready for a reason, as in "The app could not tell me: ", because the
// app's error or "it gave no reason." is appended to it. A timeout uses only the what part.
QString CoachStandIn::failureSentence(const ToolAnswer& answer, const QString& what, const QString& refusal) const {
    if (answer.kind == AnswerKind::timedOut)
        return QStringLiteral("The app did not answer about ") + what + QStringLiteral(" within ") +
               QString::number(pacing_.toolWaitMs / 1000.0, 'g', 3) + QStringLiteral(" seconds, so I stopped waiting.");
    // The app's own sentence, with each control it names by id named by its label, as the
    // player reads the control on screen ("Only the player can press Sign out.").
    if (answer.error.isEmpty()) return refusal + QStringLiteral("it gave no reason.");
    return refusal + QLatin1Char('"') + standInQuoted(withLabelsForIDs(answer.error)) + QLatin1Char('"');
}

QString CoachStandIn::withLabelsForIDs(QString text) const {
    // An id is replaced where it stands whole: not inside a longer id ("a.b" in "a.b.c"), and
    // the full stop that ends a sentence after it is no part of it.
    const auto isIDCharacter = [](QChar character) {
        return character.isLetterOrNumber() || character == QLatin1Char('_') || character == QLatin1Char('-');
    };
    const auto standsWhole = [&](const QString& in, qsizetype at, qsizetype length) {
        // A full stop before the match always means a longer ID, so "a.b" is left alone in
        // "x.a.b".
        if (at > 0 && (isIDCharacter(in.at(at - 1)) || in.at(at - 1) == QLatin1Char('.'))) return false;
        const qsizetype after = at + length;
        if (after >= in.size()) return true;
        if (isIDCharacter(in.at(after))) return false;
        // A full stop after the match belongs to a longer ID only if an ID character follows it.
        // For "a.b", the text "press a.b." matches and "press a.b.c" does not.
        return !(in.at(after) == QLatin1Char('.') && after + 1 < in.size() && isIDCharacter(in.at(after + 1)));
    };
    for (const QJsonValue& value : snapshot_.value("elements").toArray()) {
        const QJsonObject element = value.toObject();
        const QString id = element.value("id").toString();
        const QString label = element.value("label").toString();
        // An empty ID would be found at every position, and an empty label would delete the ID
        // from the sentence.
        if (id.isEmpty() || label.isEmpty()) continue;
        for (qsizetype at = text.indexOf(id); at >= 0; at = text.indexOf(id, at)) {
            if (!standsWhole(text, at, id.size())) {
                at += id.size();
                continue;
            }
            text.replace(at, id.size(), label);
            // The search goes on behind the inserted label. A label that contains its own ID would
            // otherwise be found and replaced again without end.
            at += label.size();
        }
    }
    return text;
}

} // namespace devservice
