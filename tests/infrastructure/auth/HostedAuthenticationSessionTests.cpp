/*
 * Drives hosted sign-in sessions with a recording browser and callback URLs delivered by hand, so
 * no real page is opened. Each test starts `authenticate` as a task, lets the event loop settle,
 * then gives the session a callback, a cancel, a time-out or a refused page and checks how the
 * task ended. The session answers through that task, while `isActive` tells whether it still
 * waits. The browser is declared before its session in every test, because the session uses that
 * same object and locals are destroyed in reverse order.
 */
#include "application/session/SessionTestSupport.h"
#include "application/service/APIClientError.h"
#include "infrastructure/auth/HostedAuthenticationSession.h"

#include <QDeadlineTimer>

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;

// Keeps the addresses in the order they were asked for and answers with `starts`, so a test can
// count the pages opened and also play a computer on which no browser starts.
struct RecordingBrowser : BrowserOpening {
    std::vector<std::string> opened;
    bool starts = true;
    bool open(const std::string& url) override {
        opened.push_back(url);
        return starts;
    }
};

// Rethrows the stored exception to get a typed copy that can be compared with a whole expected
// error. A task that succeeded or is still waiting has no such error and falls through to the
// failure below; the error returned there only satisfies the return type. An exception of an
// unrelated type is not caught here and leaves the function.
APIClientError failureOf(const std::shared_ptr<Started<std::string>>& signIn) {
    EXPECT_TRUE(signIn->done);
    try {
        if (signIn->error) std::rethrow_exception(signIn->error);
    } catch (const APIClientError& error) {
        return error;
    }
    ADD_FAILURE() << "the sign-in did not fail with an APIClientError";
    return APIClientError::network("", std::nullopt);
}

const std::string startPage = "https://api.oxapoker.test/v1/auth/start";

TEST(HostedAuthenticationSession, OpensTheStartPageAndWaitsForItsCallback) {
    RecordingBrowser browser;
    HostedAuthenticationSession session(browser);
    session.deliverCallback("oxapoker://auth/callback?code=stray&state=S1"); // nobody waits: dropped

    const auto signIn = start(session.authenticate(startPage, "oxapoker", "S1"));
    settle();
    EXPECT_EQ(browser.opened, (std::vector<std::string>{startPage}));
    EXPECT_TRUE(session.isActive());
    EXPECT_FALSE(signIn->done);

    session.deliverCallback("oxapoker://auth/callback?code=abc&state=S1");
    settle();
    ASSERT_TRUE(signIn->done);
    EXPECT_EQ(signIn->value, "oxapoker://auth/callback?code=abc&state=S1");
    EXPECT_FALSE(session.isActive());

    // The same session and the same state serve a second time: a finished sign-in must leave
    // nothing behind that blocks the next one or answers it.
    const auto next = start(session.authenticate(startPage, "oxapoker", "S1"));
    settle();
    EXPECT_EQ(browser.opened.size(), 2u) << "a new sign-in opens a new page";
    // Ends the second sign-in while the session still exists, so that no task is left waiting when
    // the locals go.
    session.cancel();
    settle();
}

// Only the answer to the waiting sign-in's own request is taken: any other callback is dropped
// and the sign-in goes on waiting for its own.
TEST(HostedAuthenticationSession, TakesOnlyTheCallbackThatBringsBackItsState) {
    const struct {
        const char* label;
        const char* callback;
    } dropped[] = {
        {"no state", "oxapoker://auth/callback?code=theirs"},
        {"another state", "oxapoker://auth/callback?code=theirs&state=S2"},
        {"the state in another letter case", "oxapoker://auth/callback?code=theirs&state=s1"},
        {"two states, one of them ours", "oxapoker://auth/callback?code=theirs&state=S1&state=S2"},
        {"an empty state", "oxapoker://auth/callback?code=theirs&state="},
        {"an error of another sign-in", "oxapoker://auth/callback?error=access_denied&state=S2"},
        {"no URL at all", "not a url %%"},
    };
    // A new browser and session for each row, so that a callback taken wrongly in one row cannot
    // change the next.
    for (const auto& c : dropped) {
        RecordingBrowser browser;
        HostedAuthenticationSession session(browser);
        const auto signIn = start(session.authenticate(startPage, "oxapoker", "S1"));
        settle();
        session.deliverCallback(c.callback);
        settle();
        EXPECT_FALSE(signIn->done) << c.label;
        EXPECT_TRUE(session.isActive()) << c.label << ": still waiting";
        // The right callback must still land after the dropped one. Without this step, a session
        // that stopped listening after a bad callback would pass the checks above.
        session.deliverCallback("oxapoker://auth/callback?code=ours&state=S1");
        settle();
        ASSERT_TRUE(signIn->done) << c.label;
        EXPECT_EQ(signIn->value, "oxapoker://auth/callback?code=ours&state=S1") << c.label;
    }
}

TEST(HostedAuthenticationSession, OneSignInAtATime) {
    RecordingBrowser browser;
    HostedAuthenticationSession session(browser);
    const auto first = start(session.authenticate(startPage, "oxapoker", "S1"));
    // Both calls are made before the loop settles. The first holds the session, so the second is
    // refused with 409 without a page of its own, which is why one page is counted below.
    const auto second = start(session.authenticate(startPage, "oxapoker", "S1"));
    settle();
    EXPECT_EQ(failureOf(second), APIClientError::api(409, "authentication_in_progress",
                                                     "A sign-in session is already active. Finish or close it "
                                                     "before trying again.",
                                                     {}, std::nullopt));
    EXPECT_EQ(browser.opened.size(), 1u);
    session.deliverCallback("oxapoker://auth/callback?code=abc&state=S1");
    settle();
    EXPECT_EQ(first->value, "oxapoker://auth/callback?code=abc&state=S1") << "the first one still completes";
}

TEST(HostedAuthenticationSession, EndsWithoutCallbackWhenCancelledTimedOutOrNoBrowserStarts) {
    {
        RecordingBrowser browser;
        HostedAuthenticationSession session(browser);
        const auto signIn = start(session.authenticate(startPage, "oxapoker", "S1"));
        settle();
        session.cancel();
        settle();
        EXPECT_EQ(failureOf(signIn),
                  APIClientError::api(401, "authentication_cancelled", "Sign in was cancelled.", {}, std::nullopt));
        EXPECT_FALSE(session.isActive());
    }
    {
        RecordingBrowser browser;
        HostedAuthenticationSession session(browser, std::chrono::milliseconds(50));
        const auto signIn = start(session.authenticate(startPage, "oxapoker", "S1"));
        // The 50 ms limit can only expire while events are processed, so the loop pumps them in
        // turns of at most 20 ms. The 5 s deadline bounds the wait if the session does not time
        // out; `failureOf` then reports a task that is not done.
        const QDeadlineTimer deadline(5000);
        while (!signIn->done && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(failureOf(signIn),
                  APIClientError::network("The secure sign-in window could not be completed.", std::nullopt));
        session.deliverCallback("oxapoker://auth/callback?code=late"); // dropped
        EXPECT_FALSE(session.isActive());
    }
    {
        RecordingBrowser browser;
        // Must be set before `authenticate`, which asks the browser to open the page.
        browser.starts = false;
        HostedAuthenticationSession session(browser);
        const auto signIn = start(session.authenticate(startPage, "oxapoker", "S1"));
        settle();
        EXPECT_EQ(failureOf(signIn),
                  APIClientError::invalidResponse("The secure sign-in window could not be opened.", std::nullopt));
        EXPECT_FALSE(session.isActive()) << "a refused page leaves nothing waiting";
    }
}

} // namespace
} // namespace oxa
