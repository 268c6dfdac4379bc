// The memory inputs start again (a new hero name, format, learning switch, poker account, a
// forgotten memory) while the coach answers: its turn is cut off, unless the reset is what a
// command of that very turn did, whose reply must still come.

#include "app/appmodel/AppModel.h"
#include "app/appmodel/StubAppModelServices.h"

#include "application/coach/OxaLayerFixture.h"
#include "application/coach/layer/OxaLayerReference.h"
#include "application/session/SessionTestSupport.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "infrastructure/settings/FileAccountPreferencesStore.h"
#include "infrastructure/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace oxa::testing {
namespace {

// Only the coach's layer is asked for.
class LayerServices final : public StubAppModelServices {
public:
    std::shared_ptr<OxaLayerReference> reference = std::make_shared<OxaLayerReference>();

    std::shared_ptr<OxaLayerReference> oxaLayerReference() const override { return reference; }
};

class AppModelCoachTurnResetTest : public OxaLayerFixture {
protected:
    void SetUp() override {
        OxaLayerFixture::SetUp();
        identities->createIdentity(ann);
        identities->createIdentity(bob);
        settings->configurePokerIdentities(identities);
        settings->applyImportCommit({bob, "/hands/bob", {bob.id, GameFormat::cash}});
        settings->applyImportCommit({ann, "/hands/ann", {ann.id, GameFormat::cash}});
        settings->setOxaMemoryDreamingEnabled(true);
        services->reference->layer = layer.get();
        model.signalMemoryDream(services, MemoryDreamTrigger::afterOxaTurn); // binds the services
    }

    struct Reset {
        const char* name;
        std::function<void(AppModelCoachTurnResetTest&)> make;
    };
    // Every change that starts the memory inputs again; each row changes its value again when
    // it runs again.
    static std::vector<Reset> resets() {
        return {
            {"the analysis format",
             [](auto& t) {
                 const bool cash = t.settings->explicitAnalysisGameFormat() == GameFormat::cash;
                 t.settings->setAnalysisGameFormat(cash ? GameFormat::tournament : GameFormat::cash);
             }},
            {"memory learning", [](auto& t) { t.settings->setOxaMemoryDreamingEnabled(!t.settings->oxaMemoryDreamingEnabled()); }},
            {"the poker account and its hero name",
             [](auto& t) {
                 const bool onAnn = t.settings->activePokerIdentityID() == t.ann.id;
                 ASSERT_FALSE(t.settings->selectPokerIdentity(onAnn ? t.bob.id : t.ann.id));
             }},
            {"a forgotten memory", [](auto& t) { t.model.recordUserEditedMemory(t.settings->activeHeroUsername()); }},
        };
    }

    TemporaryAccountFolder account;
    RepositoryDatabase database;
    std::shared_ptr<SQLitePokerIdentityRepository> identities =
        std::make_shared<SQLitePokerIdentityRepository>(database.handle());
    std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>(
        account.root(), std::make_shared<FileAccountPreferencesStore>(account.preferencesFile()));
    SessionStore session{std::make_shared<FakeRefreshTokenStore>(), std::make_shared<FakeSnapshotCache>(),
                         [] { return Date{1000}; }};
    DashboardStore dashboard;
    AppModel model{settings, &dashboard, &session, nullptr, nullptr, nullptr,
                   [] { return std::unique_ptr<HandHistoryDirectoryWatching>(); }, 2'000'000'000};
    std::shared_ptr<LayerServices> services = std::make_shared<LayerServices>();
    const PokerIdentity ann{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Ann's account", "Ann"};
    const PokerIdentity bob{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Bob's account", "Bob"};
};

TEST_F(AppModelCoachTurnResetTest, AResetCutsOffTheCoachsTurn) {
    const std::vector<Reset> table = resets();
    for (size_t index = 0; index < table.size(); ++index) {
        SCOPED_TRACE(table[index].name);
        layer->sendText("What should I work on?");
        ScriptedConnection& connection = turnConnection(index);
        serve(connection, delta(connection.turnID(), "m" + std::to_string(index), "Your river "));
        ASSERT_TRUE(layer->activeTurn());

        table[index].make(*this);
        EXPECT_FALSE(layer->activeTurn()) << "the turn is over as the reset happens";
        EXPECT_EQ(replies.back().second, "cancelled");
        ASSERT_TRUE(message("m" + std::to_string(index)));
        EXPECT_TRUE(message("m" + std::to_string(index))->interrupted);
    }
}

// The coach pressed the format chip or memory learning, or dismissed a memory: the reset is that
// command's doing, and the turn goes on to say what was done.
TEST_F(AppModelCoachTurnResetTest, AResetThatTheTurnsOwnCommandMadeLeavesTheTurnToAnswer) {
    const std::vector<Reset> table = resets();
    for (size_t index = 0; index < table.size(); ++index) {
        SCOPED_TRACE(table[index].name);
        tools->onPerform = [this, make = table[index].make] { make(*this); };
        layer->sendText("Switch it for me");
        ScriptedConnection& connection = turnConnection(index);
        const std::string turnID = connection.turnID();
        const std::string operation = "op-" + std::to_string(index);
        serve(connection, R"({"type":"tool_request","requestID":"r)" + std::to_string(index) + R"(","turnID":")" +
                              turnID + R"(","kind":"command","name":"set_analysis_format","arguments":{},"operationID":")" +
                              operation + R"("})");
        ASSERT_TRUE(spinUntil([&] { return !layer->isActing() && !tools->calls.empty(); }));
        EXPECT_TRUE(layer->activeTurn()) << "the turn that ran the command still answers";

        const std::string messageID = "done" + std::to_string(index);
        serve(connection, delta(turnID, messageID, "Done: switched."));
        serve(connection, done(turnID, messageID));
        ASSERT_TRUE(spinUntil([&] { return !layer->activeTurn(); }));
        ASSERT_TRUE(message(messageID));
        EXPECT_EQ(message(messageID)->text, "Done: switched.");
        EXPECT_FALSE(message(messageID)->interrupted);
        EXPECT_EQ(replies.back().second, "");
        tools->calls.clear();
    }
}

} // namespace
} // namespace oxa::testing
