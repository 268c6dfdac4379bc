// The conversation's rows over a real coach layer: what each bubble shows and how rows change.

#include "app/coach/OxaConversationModel.h"

#include "application/coach/OxaLayerFixture.h"

#include <QSignalSpy>

namespace oxa::testing {
namespace {

// Each test gets a new fixture object, so rows never carry over between tests. Members are
// destroyed in reverse order, so the model goes before the coach it points at; keep coach declared
// above model.
class OxaConversationModelTests : public OxaLayerFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the next line takes its pointer from the base
        // fixture's layer.
        OxaLayerFixture::SetUp();
        coach = std::make_unique<OxaCoachViewModel>(layer.get());
        // The model is handed a raw pointer; the fixture keeps ownership. From here on the tests
        // only write to layer->transcript() and read the result back through the model.
        model.setCoach(coach.get());
    }

    // Fields other than these three keep their defaults, so a test sets just the ones it is about,
    // such as origin, tone or isStreaming.
    static OxaTranscriptMessage message(const std::string& id, OxaTranscriptRole role, const std::string& text) {
        OxaTranscriptMessage made;
        made.id = id;
        made.role = role;
        made.text = text;
        return made;
    }
    // Eligibility has to be set by hand here, since a message appended directly never passes
    // through finishMessage. Without it the reply would offer no follow-ups, as the ineligible
    // case below shows.
    static OxaTranscriptMessage finishedReply(const std::string& id, const std::string& text,
                                              std::vector<std::string> followUps = {}) {
        OxaTranscriptMessage made = message(id, OxaTranscriptRole::oxa, text);
        made.isEligibleForActions = true;
        made.followUps = std::move(followUps);
        return made;
    }
    // Looks the row up afresh on each call, so a check made after a transcript change reads the
    // current row.
    const OxaConversationModel::Row& row(size_t index) const { return model.rows().at(index); }

    std::unique_ptr<OxaCoachViewModel> coach;
    OxaConversationModel model;
};

TEST_F(OxaConversationModelTests, HeadersMarksAndButtons) {
    // The player's asterisks are there on purpose: they must come out literally, while the same
    // marks in the coach's reply below turn into bold.
    OxaTranscriptMessage voice = message("p1", OxaTranscriptRole::player, "Was that a **fold**?");
    voice.origin = OxaTranscriptOrigin::voice;
    layer->transcript().append(voice);
    OxaTranscriptMessage judged = finishedReply("c1", "**Yes.** Fold to the river.");
    judged.tone = OxaTranscriptTone::positive;
    layer->transcript().append(judged);
    OxaTranscriptMessage wrong = finishedReply("c2", "Not here.");
    wrong.tone = OxaTranscriptTone::negative;
    wrong.interrupted = true;
    layer->transcript().append(wrong);

    ASSERT_EQ(model.count(), 3);
    EXPECT_EQ(row(0).speakerLabel, QStringLiteral("YOU \u00B7 VOICE"));
    // A substring check, so the test doesn't depend on what the model puts around the message
    // text.
    EXPECT_TRUE(row(0).text.contains(QStringLiteral("Was that a **fold**?"))) << row(0).text.toStdString();
    EXPECT_FALSE(row(0).showsReadAloud);
    EXPECT_FALSE(row(0).offersDiscuss);

    EXPECT_EQ(row(1).speakerLabel, QStringLiteral("OXA"));
    EXPECT_TRUE(row(1).text.contains(QStringLiteral("<b>Yes.</b> Fold to the river."))) << row(1).text.toStdString();
    EXPECT_TRUE(row(1).hasVerdict);
    EXPECT_EQ(row(1).verdictIcon, QStringLiteral("check"));
    EXPECT_EQ(row(1).verdictLabel, QStringLiteral("Correct"));
    EXPECT_TRUE(row(1).showsReadAloud);
    EXPECT_EQ(row(1).readAloudHelp, QStringLiteral("Read this message aloud"));
    // Being latest goes by position: c1 is a finished, eligible reply too, but c2 follows it.
    EXPECT_FALSE(row(1).isLatest);

    EXPECT_EQ(row(2).verdictLabel, QStringLiteral("Not quite"));
    EXPECT_TRUE(row(2).interrupted);
    EXPECT_TRUE(row(2).isLatest);
    EXPECT_EQ(row(2).discussTitle, QStringLiteral("Discuss"));
}

TEST_F(OxaConversationModelTests, MarkdownIsInlineOnlyAndEscaped) {
    // One message rendered on its own; the row's rich text must contain the given fragment.
    struct Case {
        const char* name;
        OxaTranscriptRole role;
        std::string text;
        QString contains;
    };
    const Case cases[] = {
        {"headings stay as typed", OxaTranscriptRole::oxa, "# Plan\n*think*", QStringLiteral("# Plan\n<i>think</i>")},
        {"lists stay as typed", OxaTranscriptRole::oxa, "- one\n- two", QStringLiteral("- one\n- two")},
        {"code", OxaTranscriptRole::oxa, "use `3bet`", QStringLiteral("use <code>3bet</code>")},
        {"markup in the coach's text is escaped", OxaTranscriptRole::oxa, "<b>x</b>", QStringLiteral("&lt;b&gt;x&lt;/b&gt;")},
        {"the player's markdown is literal", OxaTranscriptRole::player, "*why*", QStringLiteral("*why*")},
        {"the player's markup is escaped", OxaTranscriptRole::player, "a < b", QStringLiteral("a &lt; b")},
    };
    for (const Case& c : cases) {
        // Empties the thread so that each case finds its message at row 0 and the id "m" can be
        // used again.
        layer->transcript().reset();
        layer->transcript().append(message("m", c.role, c.text));
        // Guards the row lookup below. A failed ASSERT leaves the whole test, so later cases don't
        // run; the streamed name tells which one stopped it.
        ASSERT_EQ(model.count(), 1) << c.name;
        EXPECT_TRUE(row(0).text.contains(c.contains)) << c.name << ": " << row(0).text.toStdString();
    }
}

TEST_F(OxaConversationModelTests, StreamingReplyShowsEllipsisAndNoActions) {
    OxaTranscriptMessage streaming = message("c1", OxaTranscriptRole::oxa, "");
    // Empty text together with the streaming flag is what brings up the ellipsis; the transcript
    // itself still holds an empty string.
    streaming.isStreaming = true;
    layer->transcript().append(streaming);
    EXPECT_EQ(row(0).plainText, QStringLiteral("\u2026"));
    EXPECT_FALSE(row(0).showsReadAloud);
    EXPECT_FALSE(row(0).offersDiscuss);
}

TEST_F(OxaConversationModelTests, FollowUpsOnlyAfterAnEligibleFinishedReply) {
    struct Case {
        const char* name;
        std::vector<OxaTranscriptMessage> messages;
        QStringList followUps;
    };
    // It does carry a follow-up, so the empty result expected below can come only from the
    // eligibility flag.
    OxaTranscriptMessage ineligible = finishedReply("c1", "Fold.", {"Why?"});
    ineligible.isEligibleForActions = false;
    const Case cases[] = {
        {"latest reply offers its follow-ups", {finishedReply("c1", "Fold.", {"Why?", "And the turn?"})},
         {QStringLiteral("Why?"), QStringLiteral("And the turn?")}},
        {"a player's message after it hides them",
         {finishedReply("c1", "Fold.", {"Why?"}), message("p1", OxaTranscriptRole::player, "Ok")},
         {}},
        {"an ineligible reply offers none", {ineligible}, {}},
    };
    for (const Case& c : cases) {
        layer->transcript().reset();
        // Order matters: the second case ends on the player's message, which hides the follow-ups
        // of the reply before it.
        for (const OxaTranscriptMessage& m : c.messages) layer->transcript().append(m);
        EXPECT_EQ(model.followUps(), c.followUps) << c.name;
    }
}

// One message tied to an element, one tied to nothing and one tied to an activity, read first
// through the default filter and then through an element filter.
TEST_F(OxaConversationModelTests, ThreadsFilterTheTranscript) {
    OxaTranscriptMessage aboutPot = message("e1", OxaTranscriptRole::player, "What is this?");
    aboutPot.elementID = "table.pot";
    layer->transcript().append(aboutPot);
    layer->transcript().append(message("g1", OxaTranscriptRole::player, "Hello"));
    OxaTranscriptMessage inLesson = message("a1", OxaTranscriptRole::player, "In the lesson");
    inLesson.activityID = "lesson-7";
    layer->transcript().append(inLesson);
    // The general thread is every message outside an activity, element questions included.
    EXPECT_EQ(model.count(), 2);
    // Kind and ID together name the thread, so the rows are checked only once both are set.
    model.setFilterKind(QStringLiteral("element"));
    model.setFilterID(QStringLiteral("table.pot"));
    ASSERT_EQ(model.count(), 1);
    EXPECT_EQ(row(0).id, "e1");
}

TEST_F(OxaConversationModelTests, GrowingThreadUpdatesRowsInPlace) {
    layer->transcript().append(message("p1", OxaTranscriptRole::player, "Hi"));
    OxaTranscriptMessage streaming = message("c1", OxaTranscriptRole::oxa, "");
    streaming.isStreaming = true;
    // The spies start after p1 is in, so the single insert expected below is the row for c1.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    layer->transcript().append(streaming);
    layer->transcript().appendText("c1", "Fold ");
    layer->transcript().appendText("c1", "the river.");
    // Waits for the joined text instead of reading it at once, so the test also holds if row
    // updates arrive through the event loop.
    ASSERT_TRUE(spinUntil([&] { return row(1).plainText == QStringLiteral("Fold the river."); }));
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(inserts.count(), 1);
    // An ASSERT because last() on an empty spy is invalid. The lower bound leaves room for extra
    // updates beyond the two pieces.
    ASSERT_GE(changes.count(), 2);
    // The signal's first argument is the top-left index; row 1 is c1, so p1 at row 0 was not the
    // last one touched.
    EXPECT_EQ(changes.last().at(0).toModelIndex().row(), 1);
    layer->transcript().reset();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.count(), 0);
}

// Comparing the whole list checks the number, order and text of the stretches in one go.
QStringList stretchTexts(const OxaMessageStretches& stretches) {
    QStringList texts;
    for (const OxaMessageStretches::Stretch& stretch : stretches.stretches()) texts.append(stretch.plainText);
    return texts;
}

// A streaming reply shows every piece at once, and a piece renders only the last stretch: the
// finished ones (lines, and long lines cut past a space) keep their rows and text; the whole
// reply renders as one text the moment it ends.
TEST_F(OxaConversationModelTests, AStreamingReplyChangesOnlyItsLastStretchAndEndsWhole) {
    OxaTranscriptMessage streaming = message("c1", OxaTranscriptRole::oxa, "");
    streaming.isStreaming = true;
    layer->transcript().append(streaming);
    // This reference is kept to the end of the test, so the row must go on using the same
    // stretches object while its text grows and when the reply finishes.
    OxaMessageStretches& stretches = *row(0).stretches;
    EXPECT_EQ(stretchTexts(stretches), QStringList{QStringLiteral("\u2026")});

    QSignalSpy resets(&stretches, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&stretches, &QAbstractItemModel::rowsInserted);
    QSignalSpy changes(&stretches, &QAbstractItemModel::dataChanged);
    // Returns the first row of each change since the previous call, then clears the spy. Repeats
    // are kept, so two pieces landing in row 1 give {1, 1}.
    const auto changedRows = [&] {
        std::vector<int> rows;
        for (const QList<QVariant>& change : changes) rows.push_back(change.at(0).toModelIndex().row());
        changes.clear();
        return rows;
    };
    // The ellipsis already occupies row 0, so the first words arrive as a change to that row and
    // not as an insert.
    layer->transcript().appendText("c1", "Fold *the ");
    EXPECT_EQ(stretchTexts(stretches), QStringList{QStringLiteral("Fold *the ")}) << "the first words at once";
    EXPECT_EQ(changedRows(), std::vector<int>{0});
    // The newline ends row 0 and is dropped from its text; "Then " opens row 1. That makes one
    // change and one insert.
    layer->transcript().appendText("c1", "river*.\nThen ");
    EXPECT_EQ(stretchTexts(stretches), (QStringList{QStringLiteral("Fold *the river*."), QStringLiteral("Then ")}));
    // The emphasis opens in one piece and closes in the next, so this matches only if the finished
    // line is rendered from its joined text.
    EXPECT_EQ(stretches.stretches()[0].richText, OxaConversationModel::richText("Fold *the river*.", true))
        << "a finished line is styled as a whole";
    EXPECT_EQ(changedRows(), std::vector<int>{0}) << "the line that ended takes its final text";
    EXPECT_EQ(inserts.count(), 1);

    layer->transcript().appendText("c1", "**bet");
    layer->transcript().appendText("c1", " big**");
    EXPECT_EQ(stretchTexts(stretches), (QStringList{QStringLiteral("Fold *the river*."), QStringLiteral("Then **bet big**")}));
    EXPECT_EQ(stretches.stretches()[1].richText, OxaConversationModel::richText("Then **bet big**", true));
    EXPECT_EQ(changedRows(), (std::vector<int>{1, 1})) << "each piece changes the last stretch only";

    // A line longer than a stretch is cut after a space past that length; the rest grows on.
    const std::string longLine(OxaMessageStretches::streamingStretchLength, 'x');
    // The run of x's has no space in it, so the cut falls after the space that follows it. Unlike
    // a newline, that space stays with the stretch it ends, and "*tail" becomes row 2.
    layer->transcript().appendText("c1", " " + longLine + " *tail");
    ASSERT_EQ(stretches.stretches().size(), 3u);
    EXPECT_EQ(stretches.stretches()[1].plainText, QString::fromStdString("Then **bet big** " + longLine + " "));
    EXPECT_EQ(stretches.stretches()[2].plainText, QStringLiteral("*tail"));
    EXPECT_EQ(changedRows(), std::vector<int>{1});
    // Two in total: one for "Then " and one for "*tail".
    EXPECT_EQ(inserts.count(), 2);
    // Covers the streaming part only; the collapse into one stretch comes after this check.
    EXPECT_EQ(resets.count(), 0);

    // Must equal all the pieces appended so far plus the closing asterisk added next, including
    // the newline that the stretches leave out.
    const std::string whole = "Fold *the river*.\nThen **bet big** " + longLine + " *tail*";
    layer->transcript().appendText("c1", "*");
    layer->transcript().finishMessage("c1", false, {});
    // Three stretches become one, and its plain text has the newline back.
    EXPECT_EQ(stretchTexts(stretches), QStringList{QString::fromStdString(whole)}) << "the end renders at once, whole";
    EXPECT_EQ(stretches.stretches()[0].richText, OxaConversationModel::richText(whole, true));
    EXPECT_EQ(row(0).text, OxaConversationModel::richText(whole, true));
}

// A streamed text that starts over rather than grows is cut again from its start.
TEST_F(OxaConversationModelTests, AStreamingTextThatStartsOverIsCutAgain) {
    // Starts with text already in place, so the cutting must also work on a message that arrives
    // with a complete line.
    OxaTranscriptMessage streaming = message("c1", OxaTranscriptRole::oxa, "Raise.\nNo");
    streaming.isStreaming = true;
    layer->transcript().append(streaming);
    OxaMessageStretches& stretches = *row(0).stretches;
    EXPECT_EQ(stretchTexts(stretches), (QStringList{QStringLiteral("Raise."), QStringLiteral("No")}));
    layer->transcript().restartMessage("c1");
    // The trailing newline closes "Yes" and opens a stretch with nothing in it yet, hence three
    // entries, the last one empty.
    layer->transcript().appendText("c1", "Call.\nYes\n");
    EXPECT_EQ(stretchTexts(stretches),
              (QStringList{QStringLiteral("Call."), QStringLiteral("Yes"), QString()}));
}

} // namespace
} // namespace oxa::testing
