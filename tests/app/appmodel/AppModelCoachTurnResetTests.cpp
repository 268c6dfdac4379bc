// The memory inputs start again (a new hero name, format, learning switch, poker account, a
// forgotten memory) while the coach answers: its turn is cut off, unless the reset is what a
// command of that very turn did, whose reply must still come. A reset the player makes while
// that command runs is the player's.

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
        // Made as by a command of that origin; the settings rows change the settings inside the
        // command's body, as the command center runs it.
        std::function<void(AppModelCoachTurnResetTest&, AppCommandOrigin)> make;
    };
    // Every change that starts the memory inputs again; each row changes its value again when
    // it runs again.
    static std::vector<Reset> resets() {
        return {
            {"the analysis format",
             [](auto& t, AppCommandOrigin origin) {
                 const AppModel::SettingsChangeOrigin changedBy(t.model, origin);
                 const bool cash = t.settings->explicitAnalysisGameFormat() == GameFormat::cash;
                 t.settings->setAnalysisGameFormat(cash ? GameFormat::tournament : GameFormat::cash);
             }},
            {"memory learning",
             [](auto& t, AppCommandOrigin origin) {
                 const AppModel::SettingsChangeOrigin changedBy(t.model, origin);
                 t.settings->setOxaMemoryDreamingEnabled(!t.settings->oxaMemoryDreamingEnabled());
             }},
            {"the poker account and its hero name",
             [](auto& t, AppCommandOrigin origin) {
                 const AppModel::SettingsChangeOrigin changedBy(t.model, origin);
                 const bool onAnn = t.settings->activePokerIdentityID() == t.ann.id;
                 ASSERT_FALSE(t.settings->selectPokerIdentity(onAnn ? t.bob.id : t.ann.id));
             }},
            {"a forgotten memory",
             [](auto& t, AppCommandOrigin origin) {
                 t.model.recordUserEditedMemory(t.settings->activeHeroUsername(), origin);
             }},
        };
    }

    // Starts the `index`th turn, its reply under way.
    void startTurn(size_t index) {
        layer->sendText("What should I work on?");
        ScriptedConnection& connection = turnConnection(index);
        serve(connection, delta(connection.turnID(), "m" + std::to_string(index), "Your river "));
        ASSERT_TRUE(layer->activeTurn());
    }
    // The `index`th turn was cut off as the reset happened.
    void expectCutOff(size_t index) {
        EXPECT_FALSE(layer->activeTurn()) << "the turn is over as the reset happens";
        EXPECT_EQ(replies.back().second, "cancelled");
        ASSERT_TRUE(message("m" + std::to_string(index)));
        EXPECT_TRUE(message("m" + std::to_string(index))->interrupted);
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

// Made by the player, or by the coach outside the coach's own command (it acts on nothing).
TEST_F(AppModelCoachTurnResetTest, AResetCutsOffTheCoachsTurn) {
    const std::vector<Reset> table = resets();
    size_t turn = 0;
    for (const AppCommandOrigin origin : {AppCommandOrigin::player, AppCommandOrigin::oxa}) {
        for (const Reset& reset : table) {
            SCOPED_TRACE(std::string(reset.name) + (origin == AppCommandOrigin::oxa ? " by the coach" : " by the player"));
            startTurn(turn);
            reset.make(*this, origin);
            expectCutOff(turn++);
        }
    }
}

// The coach's command is still at work (a memory command waits on storage, off the main thread)
// when the player makes a reset of their own in Settings: that reset is not the turn's doing,
// and the turn, answering over inputs that no longer hold, is cut off.
TEST_F(AppModelCoachTurnResetTest, ThePlayersResetWhileTheCoachsCommandRunsCutsOffTheTurn) {
    const std::vector<Reset> table = resets();
    for (size_t index = 0; index < table.size(); ++index) {
        SCOPED_TRACE(table[index].name);
        tools->commandsRunUntil = std::make_unique<QTimer>();
        tools->commandsRunUntil->setSingleShot(true);
        tools->commandsRunUntil->start(60'000); // started again below to end the command at once
        startTurn(index);
        ScriptedConnection& connection = turnConnection(index);
        serve(connection, R"({"type":"tool_request","requestID":"r)" + std::to_string(index) + R"(","turnID":")" +
                              connection.turnID() +
                              R"(","kind":"command","name":"clear_memory","arguments":{},"operationID":"op-)" +
                              std::to_string(index) + R"("})");
        ASSERT_TRUE(spinUntil([&] { return layer->isActing(); }));

        table[index].make(*this, AppCommandOrigin::player);
        expectCutOff(index);
        tools->commandsRunUntil->start(0);
        ASSERT_TRUE(spinUntil([&] { return !layer->isActing(); }));
        EXPECT_FALSE(layer->activeTurn()) << "the command's end brings no turn back";
        tools->calls.clear();
    }
}

// The coach pressed the format chip or memory learning, or dismissed a memory: the reset is that
// command's doing, and the turn goes on to say what was done.
TEST_F(AppModelCoachTurnResetTest, AResetThatTheTurnsOwnCommandMadeLeavesTheTurnToAnswer) {
    const std::vector<Reset> table = resets();
    for (size_t index = 0; index < table.size(); ++index) {
        SCOPED_TRACE(table[index].name);
        tools->onPerform = [this, make = table[index].make] { make(*this, AppCommandOrigin::oxa); };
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
