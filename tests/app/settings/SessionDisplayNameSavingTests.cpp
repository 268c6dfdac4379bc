/*
 * Follows a display name from the settings draft through the saving object and the session store
 * to a service that records what it is sent. The store is signed in first, since the draft loads
 * its text from the signed-in user. One save succeeds, one is refused, and a last one is tried
 * after the store has been destroyed.
 */
#include "app/design/AppFeedbackCenter.h"
#include "app/settings/SettingsDisplayNameDraft.h"
#include "application/session/SessionStore.h"
#include "application/session/SessionTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;

// The name is recorded before the failure is thrown, so a refused save still counts in namesSent.
// Refresh and logout are passed on to the shared fake, as only sign-in and naming matter here.
class NamingService final : public AuthServicing {
public:
    std::vector<std::optional<std::string>> namesSent;
    std::optional<std::string> failure;
    FakeAuthenticator tokens;

    QCoro::Task<AuthSessionPayload> signIn() override { co_return AuthSessionPayload{"A1", "R1", "Bearer", user("u1", "Pat Lee")}; }
    QCoro::Task<SessionStatusPayload> updateDisplayName(std::optional<std::string> name) override {
        namesSent.push_back(name);
        if (failure) throw FakeServiceError::status(400, *failure);
        co_return SessionStatusPayload{user("u1", name)};
    }
    QCoro::Task<AuthSessionPayload> refresh(std::string refreshToken) override {
        return tokens.refresh(std::move(refreshToken));
    }
    QCoro::Task<void> logout(std::string refreshToken) override { return tokens.logout(std::move(refreshToken)); }
};

// The account section's name goes to the session store: what the field shows, the rule that
// tidies it, the save and its failure, and nothing once the store is gone.
TEST(SessionDisplayNameSavingTest, TheDraftSavesThroughTheSessionStore) {
    ensureApplication();
    auto service = std::make_shared<NamingService>();
    auto store = std::make_unique<SessionStore>(std::make_shared<FakeRefreshTokenStore>(),
                                                std::make_shared<FakeSnapshotCache>(), [] { return Date{1000}; });
    store->configure(service, {}, {});
    run(store->signIn());
    // The saving object is given a plain pointer and does not keep the store alive, which is what
    // allows the test to destroy the store later.
    auto saving = std::make_shared<SessionDisplayNameSaving>(store.get());
    AppFeedbackCenter feedback;
    SettingsDisplayNameDraft draft(saving, &feedback);

    draft.load();
    EXPECT_EQ(draft.text(), "Pat Lee");
    // Outer spaces and the line break are dropped and the inner run becomes one space, so
    // "Patricia Lee" is what gets sent.
    draft.setText("  Patricia   Lee \n");
    run(draft.commit(SettingsTextFieldCommitReason::leftField));
    EXPECT_EQ(service->namesSent, (std::vector<std::optional<std::string>>{"Patricia Lee"}));
    EXPECT_EQ(store->user()->displayName, "Patricia Lee");
    EXPECT_EQ(draft.text(), "Patricia Lee");

    service->failure = "The name could not be saved right now.";
    draft.setText("Pat");
    run(draft.commit(SettingsTextFieldCommitReason::leftField));
    ASSERT_EQ(feedback.toasts().size(), 1u);
    EXPECT_EQ(feedback.toasts()[0].title, "Name couldn't be saved");
    // After the refusal the field returns to the last saved name, not to the "Pat" that was typed.
    EXPECT_EQ(draft.text(), "Patricia Lee");

    store.reset();
    EXPECT_EQ(saving->displayName(), std::nullopt);
    EXPECT_EQ(run(saving->updateDisplayName("Anyone")), std::nullopt);
    // The two are "Patricia Lee" and the refused "Pat"; "Anyone" never reached the service.
    EXPECT_EQ(service->namesSent.size(), 2u);
}

} // namespace
} // namespace oxa
