/*
 * Tests the list of toasts that AppFeedbackCenter keeps, newest first, together with the timers
 * that take them away. toast() builds a model, show() puts it in the list, titles() reads the
 * order back and pendingDismissals() tells how many timers are still running, so list and timers
 * can be checked against each other. Timers fire only while the event loop runs, so the timing
 * tests turn it through waitFor.
 */
#include "app/design/AppFeedbackCenter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace oxa {
namespace {

// The id is left as the model makes it. A test that needs the id later keeps the model and reads
// it from there.
UXToastModel toast(std::string title, double duration = 3, std::optional<std::string> message = std::nullopt,
                   UXFeedbackTone tone = UXFeedbackTone::info) {
    UXToastModel model;
    model.tone = tone;
    model.title = std::move(title);
    model.message = std::move(message);
    model.duration = duration;
    return model;
}

std::vector<std::string> titles(const AppFeedbackCenter& center) {
    std::vector<std::string> result;
    for (const auto& shown : center.toasts()) result.push_back(shown.title);
    return result;
}

// Runs the event loop until the condition holds or the time is up.
bool waitFor(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Asked once more after the loop, so a condition that came true in the last turn counts even
    // if the time has run out.
    return condition();
}

TEST(AppFeedbackCenter, KeepsTheThreeNewestAndStopsThePushedOutTimer) {
    AppFeedbackCenter center;
    for (const char* title : {"one", "two", "three", "four"}) center.show(toast(title));
    // The fourth toast pushes out the oldest, one. Three timers and not four must remain, or the
    // removed toast would still have one running.
    EXPECT_EQ(titles(center), (std::vector<std::string>{"four", "three", "two"}));
    EXPECT_EQ(center.pendingDismissals(), 3u);
}

TEST(AppFeedbackCenter, AnIdenticalNoticeReplacesTheOlderCopy) {
    AppFeedbackCenter center;
    center.show(toast("Saved", 3, "Done."));
    center.show(toast("Other"));
    const UXToastModel again = toast("Saved", 3, "Done.");
    // Title, message and tone all match the first toast, so it is replaced: the new copy goes to
    // the front under its own id, and the old copy's timer goes with it, leaving two.
    center.show(again);
    EXPECT_EQ(titles(center), (std::vector<std::string>{"Saved", "Other"}));
    EXPECT_EQ(center.toasts().front().id, again.id);
    EXPECT_EQ(center.pendingDismissals(), 2u);

    // An absent message and an empty one are different notices, both ways; so are tones.
    center.show(toast("Saved", 3, ""));
    center.show(toast("Saved", 3, "Done.", UXFeedbackTone::success));
    // Four different notices have now been shown, so the limit of three has pushed out Other, the
    // oldest.
    EXPECT_EQ(center.toasts().size(), 3u);
}

TEST(AppFeedbackCenter, EachToastGoesAfterItsOwnTime) {
    AppFeedbackCenter center;
    QSignalSpy changes(&center, &AppFeedbackCenter::toastsChanged);
    center.show(toast("short", 0.05));
    center.show(toast("long", 0.4));
    center.show(toast("stays", 0));
    EXPECT_EQ(center.pendingDismissals(), 2u); // no timer for a duration of 0

    ASSERT_TRUE(waitFor([&] { return center.toasts().size() == 2; }, 2000));
    EXPECT_EQ(titles(center), (std::vector<std::string>{"stays", "long"}));
    ASSERT_TRUE(waitFor([&] { return center.toasts().size() == 1; }, 2000));
    EXPECT_EQ(titles(center), (std::vector<std::string>{"stays"}));
    EXPECT_EQ(center.pendingDismissals(), 0u);
    // Three shows and two expiries, with one signal each.
    EXPECT_EQ(changes.count(), 5);
}

TEST(AppFeedbackCenter, AManualDismissStopsTheTimer) {
    AppFeedbackCenter center;
    const UXToastModel first = toast("first", 0.05);
    center.show(first);
    center.dismiss(first.id);
    EXPECT_EQ(center.pendingDismissals(), 0u);
    // A later toast must not be removed by the first one's timer.
    center.show(toast("second", 0));
    QElapsedTimer timer;
    timer.start();
    // A condition that never holds turns waitFor into a plain 150 ms run of the event loop, long
    // enough for a leftover 50 ms timer to fire.
    waitFor([] { return false; }, 150);
    EXPECT_EQ(titles(center), (std::vector<std::string>{"second"}));
    // An id that matches nothing changes nothing.
    center.dismiss(Uuid::random());
    EXPECT_EQ(center.toasts().size(), 1u);
}

TEST(AppFeedbackCenter, DismissAllClearsToastsAndTimers) {
    AppFeedbackCenter center;
    // Clearing must also work while nothing is shown.
    center.dismissAll();
    EXPECT_TRUE(center.toasts().empty());
    center.show(toast("a", 0.05));
    center.show(toast("b", 0));
    center.dismissAll();
    EXPECT_TRUE(center.toasts().empty());
    EXPECT_EQ(center.pendingDismissals(), 0u);
    center.show(toast("after", 0));
    waitFor([] { return false; }, 120);
    EXPECT_EQ(titles(center), (std::vector<std::string>{"after"}));
}

TEST(AppFeedbackCenter, QmlSeesToastsAsMapsWithTheMessageOnlyWhenPresent) {
    AppFeedbackCenter center;
    // No duration is given, so this one takes the default of 3 checked below. The next has an
    // unknown tone, which falls back to info.
    center.show(QVariantMap{{"tone", "warning"}, {"title", "Folder missing"}});
    center.show(QVariantMap{{"tone", "bogus"}, {"title", "Saved"}, {"message", "Done."}, {"duration", 0}});
    const QVariantList list = center.toastList();
    ASSERT_EQ(list.size(), 2);
    const QVariantMap newest = list[0].toMap();
    EXPECT_EQ(newest.value("tone").toString(), "info");
    EXPECT_EQ(newest.value("message").toString(), "Done.");
    EXPECT_EQ(newest.value("duration").toDouble(), 0.0);
    const QVariantMap older = list[1].toMap();
    EXPECT_EQ(older.value("tone").toString(), "warning");
    EXPECT_FALSE(older.contains("message"));
    EXPECT_EQ(older.value("duration").toDouble(), 3.0);
    // QML holds the id as a string, and handing that string back must find the same toast.
    center.dismiss(newest.value("id").toString());
    EXPECT_EQ(titles(center), (std::vector<std::string>{"Folder missing"}));
}

} // namespace
} // namespace oxa
