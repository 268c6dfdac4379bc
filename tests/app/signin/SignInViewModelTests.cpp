/*
 * Drives the sign-in view model through a SessionStore whose service, token store and browser are
 * doubles, so a test decides when and how a hosted sign-in ends. A press starts a sign-in that
 * waits on a gate; Screen::answer sets the outcome, opens that gate and settles, after which the
 * tests read titles, banners and change signals. The outcome must be in place before the gate
 * opens, because the waiting sign-in asks for it as soon as it resumes. Token refreshes skip the
 * gate and go to a separate authenticator double, which is how the locked-account test gets its
 * refusal.
 */
#include "app/signin/SignInViewModel.h"

#include "application/service/APIClientError.h"
#include "application/service/NetworkTransportError.h"
#include "application/session/SessionTestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;

// A hosted sign-in that waits, as the browser does, until the test lets it answer.
class WaitingAuthService : public AuthServicing {
public:
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    // Called when a waiting sign-in resumes, not when it starts, so a test can choose the outcome
    // late. A function that throws makes the sign-in fail.
    std::function<AuthSessionPayload()> answer = [] { return payload("u1", "A1", "R1"); };
    // Counts starts, not completions, so a second press that reached the service would show even
    // while the first still waits.
    int signIns = 0;
    FakeAuthenticator tokens;

    QCoro::Task<AuthSessionPayload> signIn() override {
        ++signIns;
        // Screen::answer puts a new gate in the member before it opens the old one, so the
        // coroutine keeps its own reference to the gate it is suspended on.
        const auto waiting = gate;
        co_await waiting->pass();
        co_return answer();
    }
    // With no co_await or co_return this is a plain function: it throws at the call itself, not
    // when a task is awaited.
    QCoro::Task<SessionStatusPayload> updateDisplayName(std::optional<std::string>) override {
        throw std::logic_error("not used");
    }
    QCoro::Task<AuthSessionPayload> refresh(std::string refreshToken) override {
        return tokens.refresh(std::move(refreshToken));
    }
    QCoro::Task<void> logout(std::string refreshToken) override { return tokens.logout(std::move(refreshToken)); }
};

class RecordingBrowser final : public BrowserOpening {
public:
    std::vector<std::string> opened;
    // Reports success without starting a browser. The addresses stay in call order, which the
    // links test compares as a whole.
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

// Members are built from top to bottom. The store takes the token store, and the view model takes
// the store, the counter's callback and the browser, so it has to stay last. The callback captures
// this, so a Screen must remain where it was built.
struct Screen {
    std::shared_ptr<WaitingAuthService> auth = std::make_shared<WaitingAuthService>();
    std::shared_ptr<FakeRefreshTokenStore> tokens = std::make_shared<FakeRefreshTokenStore>();
    SessionStore store{tokens, std::make_shared<FakeSnapshotCache>(), [] { return Date{1000}; }};
    RecordingBrowser browser;
    int cancels = 0;
    SignInViewModel viewModel{store, [this] { ++cancels; }, browser};

    Screen() {
        // A constructor body runs after the members are built, so this comes before configure and
        // before a sign-in, but after the view model's own constructor.
        ensureApplication();
        store.configure(auth, {}, {});
    }
    // The browser comes back with the sign-in's answer.
    void answer(std::function<AuthSessionPayload()> outcome) {
        auth->answer = std::move(outcome);
        // The sign-in must already have reached the service, because one that arrives after the
        // swap takes the new gate and stays waiting. Swapping before opening also means that a
        // sign-in started while the old one resumes gets a gate of its own.
        const auto passed = auth->gate;
        auth->gate = std::make_shared<Gate>();
        passed->open();
        settle();
    }
};

// A value that holds no map becomes an empty one, so a missing banner shows up as failed field
// comparisons.
QVariantMap feedbackOf(const QVariant& value) { return value.toMap(); }

// The notice that the sign-in is not kept after the application closes: none while the keyring
// keeps it; once it could not, the warning, on the sign-in screen as later on the main view.
TEST(SignInViewModel, TellsWhenNoKeyringKeepsTheSignIn) {
    const struct {
        const char* label;
        bool keyringKeeps;
        QVariant notice;
    } rows[] = {
        {"a keyring took the sign-in", true, QVariant()},
        {"no keyring took it", false,
         QVariantMap{{"tone", "warning"},
                     {"title", "Keyring unavailable"},
                     {"message", QString::fromUtf8(SessionStore::sessionNotKeptNoticeText)},
                     {"details", QVariantList{}},
                     {"showsProgress", false}}},
    };
    for (const auto& row : rows) {
        Screen screen;
        // Decided before the press, so the token store already behaves this way when the sign-in
        // hands it a token.
        screen.tokens->keeps = row.keyringKeeps;
        EXPECT_FALSE(screen.viewModel.sessionNotKeptNoticeValue().isValid()) << row.label << ": nothing before";
        QSignalSpy changes(&screen.viewModel, &SignInViewModel::changed);
        screen.viewModel.signIn();
        screen.answer([] { return payload("u1", "A1", "R1"); });
        EXPECT_EQ(screen.viewModel.sessionNotKeptNoticeValue(), row.notice) << row.label;
        // The row without a notice expects a signal too, since a press also changes the submitting
        // state. The exact number is left open.
        EXPECT_GT(changes.count(), 0) << row.label;
    }
}

TEST(SignInViewModel, ASignInWaitsAndThenEndsIdleOrFailed) {
    struct Case {
        const char* name;
        std::function<AuthSessionPayload()> outcome;
        // The failure banner's message and details; none: no banner.
        std::optional<std::string> message;
        QStringList details;
    };
    const Case cases[] = {
        {"a completed sign-in", [] { return payload("u1", "A1", "R1"); }, std::nullopt, {}},
        {"the player closed the page",
         []() -> AuthSessionPayload {
             // A cancel arrives as an error with a text of its own, yet it has to end idle, with
             // no banner.
             throw APIClientError::api(401, "authentication_cancelled", "Sign in was cancelled.", {}, std::nullopt);
         },
         std::nullopt, {}},
        {"the service refused, with its detail lines",
         []() -> AuthSessionPayload {
             // The last argument, REQ-1, is not expected in the banner: its message and two detail
             // lines are compared exactly.
             throw APIClientError::api(400, "invalid_code", "Sign in could not be completed.",
                                       {"code: expired", "state: unknown"}, std::string("REQ-1"));
         },
         "Sign in could not be completed.", {"code: expired", "state: unknown"}},
        {"the network failed below the service",
         []() -> AuthSessionPayload {
             // The low-level text "Connection refused" must give way to the general sentence
             // expected below.
             throw NetworkTransportError(NetworkTransportError::Code::cannotConnectToHost, "Connection refused");
         },
         "Could not reach the OXAPoker service.", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        EXPECT_FALSE(screen.viewModel.isSubmitting());
        EXPECT_EQ(screen.viewModel.signInTitle(), "Sign in");

        screen.viewModel.signIn();
        // Settling with the gate still closed shows that the submitting state lasts until the
        // answer comes, not just until the press returns.
        settle();
        EXPECT_TRUE(screen.viewModel.isSubmitting());
        EXPECT_EQ(screen.viewModel.signInTitle(), "Opening secure sign in…");
        EXPECT_FALSE(screen.viewModel.feedbackValue().isValid());

        screen.answer(c.outcome);
        EXPECT_FALSE(screen.viewModel.isSubmitting());
        EXPECT_EQ(screen.viewModel.signInTitle(), "Sign in");
        if (!c.message) {
            EXPECT_FALSE(screen.viewModel.feedbackValue().isValid());
            continue;
        }
        const QVariantMap banner = feedbackOf(screen.viewModel.feedbackValue());
        EXPECT_EQ(banner.value("tone").toString(), "error");
        EXPECT_EQ(banner.value("title").toString(), "Sign in failed");
        EXPECT_EQ(banner.value("message").toString().toStdString(), *c.message);
        EXPECT_EQ(banner.value("details").toStringList(), c.details);
        EXPECT_FALSE(banner.value("showsProgress").toBool());
    }
}

TEST(SignInViewModel, OnlyOneSignInRunsAndTheNextPressClearsTheOldFailure) {
    Screen screen;
    screen.viewModel.signIn();
    screen.viewModel.signIn();
    settle();
    EXPECT_EQ(screen.auth->signIns, 1);

    screen.answer([]() -> AuthSessionPayload { throw APIClientError::network("The service is down.", std::nullopt); });
    // An assertion, because without an old banner the check that the next press clears it would
    // pass for nothing.
    ASSERT_TRUE(screen.viewModel.feedbackValue().isValid());

    QSignalSpy changes(&screen.viewModel, &SignInViewModel::changed);
    screen.viewModel.signIn();
    // The banner goes before the new attempt has any answer.
    EXPECT_FALSE(screen.viewModel.feedbackValue().isValid());
    EXPECT_TRUE(screen.viewModel.isSubmitting());
    EXPECT_GE(changes.count(), 1);
    settle();
    // The second start shows that a failed sign-in lifts the block that held back the double press
    // above.
    EXPECT_EQ(screen.auth->signIns, 2);
}

TEST(SignInViewModel, CancelEndsOnlyASignInThatWaits) {
    Screen screen;
    screen.viewModel.cancelSignIn();
    EXPECT_EQ(screen.cancels, 0);

    screen.viewModel.signIn();
    settle();
    // The callback here only counts, so nothing opens the gate and the sign-in is still waiting
    // when the test ends.
    screen.viewModel.cancelSignIn();
    EXPECT_EQ(screen.cancels, 1);
}

TEST(SignInViewModel, ALockedAccountShowsItsBannerWhateverTheSignInState) {
    Screen screen;
    EXPECT_FALSE(screen.viewModel.lockedFeedbackValue().isValid());
    screen.viewModel.signIn();
    screen.answer([] { return payload("u1", "A1", "R1"); });

    QSignalSpy changes(&screen.viewModel, &SignInViewModel::changed);
    screen.auth->tokens.fail(APIClientError::api(403, "account_disabled", "This account has been disabled.", {}, "R"));
    // The sign-in above gives the store a session to refresh. The refusal then comes from a
    // background refresh, not from a press, and must still reach the screen.
    run(screen.store.lifecycle()->refresh(SessionRefreshOrigin::backgroundRefresh));
    settle();
    ASSERT_TRUE(screen.store.phase().isLocked());
    EXPECT_GE(changes.count(), 1);
    const QVariantMap banner = feedbackOf(screen.viewModel.lockedFeedbackValue());
    EXPECT_EQ(banner.value("tone").toString(), "error");
    EXPECT_EQ(banner.value("title").toString(), "Account disabled");
    EXPECT_EQ(banner.value("message").toString(), "This account has been disabled.");
    EXPECT_TRUE(banner.value("details").toList().isEmpty());

    // The sign-in stays usable below it, and a failure shows beside it.
    screen.viewModel.signIn();
    screen.answer([]() -> AuthSessionPayload { throw APIClientError::network("Offline.", std::nullopt); });
    EXPECT_TRUE(screen.viewModel.lockedFeedbackValue().isValid());
    EXPECT_TRUE(screen.viewModel.feedbackValue().isValid());
}

TEST(SignInViewModel, TheLinksOpenTheWebsite) {
    Screen screen;
    screen.viewModel.openRegistration();
    screen.viewModel.openPrivacyPolicy();
    screen.viewModel.openTerms();
    EXPECT_EQ(screen.browser.opened, (std::vector<std::string>{"https://oxapoker.com/sign-up/",
                                                               "https://oxapoker.com/privacy",
                                                               "https://oxapoker.com/terms"}));
    const QVariantMap copy = screen.viewModel.copy().toMap();
    EXPECT_EQ(copy.value("note").toString(), "Your hands and sessions never leave your computer.");
}

} // namespace
} // namespace oxa
