/*
 * Drives the display-name draft against a fake session and checks when typed text becomes a save
 * and what the field shows afterwards. Edits made without a pause end in one save, while leaving
 * the field commits at once and puts the stored name into it. The session normalizes the text,
 * keeps a log of the requested names and answers after a short sleep. The typing pause and that
 * sleep both need a running event loop, so the tests wait with qWait instead of blocking the
 * thread.
 */
#include "app/settings/SettingsDisplayNameDraft.h"

#include <QCoro/QCoroTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

namespace oxa {
namespace {

using namespace std::chrono_literals;

// The session's side: the stored name, a simple form of the display-name rule, and a save
// that takes a moment and may fail.
class FakeSession final : public DisplayNameSaving {
public:
    std::optional<std::string> stored;
    std::vector<std::optional<std::string>> saves;
    std::optional<std::string> failure;

    std::optional<std::string> displayName() const override { return stored; }
    // Joins the words with single spaces: "  Ann   Lee " gives "Ann", then "Ann Lee", and the
    // trailing space adds nothing because end stays equal to i. Text made only of spaces gives
    // nullopt, which stands for no name.
    std::optional<std::string> normalizedDisplayName(const std::string& text) const override {
        std::string joined;
        for (std::size_t i = 0; i < text.size();) {
            while (i < text.size() && text[i] == ' ') ++i;
            std::size_t end = i;
            while (end < text.size() && text[end] != ' ') ++end;
            if (end > i) joined += (joined.empty() ? "" : " ") + text.substr(i, end - i);
            i = end;
        }
        if (joined.empty()) return std::nullopt;
        return joined.substr(0, 64);
    }
    QCoro::Task<std::optional<std::string>> updateDisplayName(std::optional<std::string> name) override {
        // Logged before the sleep, so a save that later fails still counts as an attempt.
        saves.push_back(name);
        co_await QCoro::sleepFor(20ms);
        if (!failure) stored = name;
        // An empty result means success; otherwise it is the text shown to the player.
        co_return failure;
    }
};

class SettingsDisplayNameDraftTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeSession> session = std::make_shared<FakeSession>();
    AppFeedbackCenter feedback;
    SettingsDisplayNameDraft draft{session, &feedback};

    // Waits 150 ms past the typing pause, which leaves room for the 20 ms save.
    void settle() { QTest::qWait(SettingsDisplayNameDraft::pausedTypingDelayMilliseconds + 150); }
};

TEST_F(SettingsDisplayNameDraftTest, TypingSavesOnceAfterAPauseWithoutTouchingTheField) {
    draft.setText("A");
    draft.setText("An");
    draft.setText("  Ann   Lee ");
    // The event loop has not run since the first edit, so no delayed commit can have fired.
    EXPECT_TRUE(session->saves.empty());
    settle();
    EXPECT_EQ(session->saves, (std::vector<std::optional<std::string>>{"Ann Lee"}));
    EXPECT_EQ(draft.text(), "  Ann   Lee ");

    // Leaving the field rewrites it with the stored name; nothing new is saved.
    draft.commitLeftField();
    settle();
    EXPECT_EQ(session->saves.size(), 1u);
    EXPECT_EQ(draft.text(), "Ann Lee");
}

TEST_F(SettingsDisplayNameDraftTest, LeavingTheFieldCancelsThePendingCommit) {
    draft.setText("Bob");
    draft.commitLeftField();
    settle();
    EXPECT_EQ(session->saves, (std::vector<std::optional<std::string>>{"Bob"}));
    EXPECT_EQ(draft.text(), "Bob");
}

TEST_F(SettingsDisplayNameDraftTest, EmptyTextAsksForNoNameOnlyWhenOneIsStored) {
    draft.setText("");
    draft.commitLeftField();
    settle();
    EXPECT_TRUE(session->saves.empty());

    session->stored = "Ann";
    draft.load();
    EXPECT_EQ(draft.text(), "Ann");
    draft.setText("   ");
    draft.commitLeftField();
    settle();
    // The single entry is nullopt: a request to clear the name, not a save of an empty string.
    EXPECT_EQ(session->saves, (std::vector<std::optional<std::string>>{std::nullopt}));
    EXPECT_EQ(draft.text(), "");
}

TEST_F(SettingsDisplayNameDraftTest, TypingOnDuringASaveKeepsTheNewTextAndAFailureShowsAToast) {
    session->failure = "The name could not be saved right now.";
    draft.setText("Carl");
    draft.commitLeftField();
    draft.setText("Carla"); // while the save is in flight
    // Outlasts the 20 ms save, so its failure has arrived by now.
    QTest::qWait(60);
    EXPECT_EQ(draft.text(), "Carla");
    ASSERT_FALSE(feedback.toasts().empty());
    EXPECT_EQ(feedback.toasts().front().title, "Name couldn't be saved");
    EXPECT_EQ(feedback.toasts().front().message, "The name could not be saved right now.");
}

} // namespace
} // namespace oxa
