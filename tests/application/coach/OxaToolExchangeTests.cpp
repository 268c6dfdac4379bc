/*
 * Sends read, command and outcome requests through a tool exchange and compares the replies. Reads
 * and commands go on to a recording server; a command is also written to the operation journal
 * under its operation id, and outcome requests are answered from that journal without calling the
 * server. The tests therefore look at three places: the reply, the calls the server saw and the
 * journal's entries. One test holds commands open to watch the exchange while two run at once.
 */
#include "application/coach/channel/OxaToolExchange.h"
#include "application/session/SessionTask.h"

#include "../leakanalysis/TaskRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace oxa {
namespace {

// Records every call; reads answer from a table, commands wait until the test releases them.
class RecordingToolServer final : public OxaToolServer {
public:
    // For a read the operation id stays empty, as only `perform` is given one.
    struct Call {
        std::string name;
        OxaJSONValue::Object arguments;
        std::string operationID;
    };
    std::vector<Call> calls;
    std::map<std::string, OxaToolReadResult> reads;
    // Stays in force for every later command until a test assigns another result.
    OxaCommandResult commandResult = OxaCommandResult::completed();
    // Filled in the order the commands arrive, so `held[0]` belongs to the first one started.
    std::vector<std::shared_ptr<SessionTask>> held;
    bool holdCommands = false;

    QCoro::Task<OxaToolReadResult> read(std::string name, OxaJSONValue::Object arguments) override {
        calls.push_back({name, arguments, {}});
        const auto found = reads.find(name);
        co_return found == reads.end() ? OxaToolReadResult::failed("Unknown tool " + name + ".") : found->second;
    }
    QCoro::Task<OxaCommandResult> perform(std::string name, OxaJSONValue::Object arguments,
                                          std::string operationID) override {
        calls.push_back({name, arguments, operationID});
        if (holdCommands) {
            auto task = std::make_shared<SessionTask>();
            // The task is stored before the wait begins; otherwise the test would have no handle
            // with which to release this command.
            held.push_back(task);
            co_await task;
        }
        // The result is read after any wait, so a held command answers with the value set at the
        // time of its release. Returning a copy leaves the member intact for the next command.
        co_return OxaCommandResult(commandResult);
    }
};

class FixedManifest final : public OxaManifestProviding {
public:
    OxaManifest manifest() const override { return OxaManifest{OxaPlatform::linux, "1.0", {}}; }
};

// Members are initialised in the order they are declared, so the server and the journal must stay
// above the exchange that is built from them. GoogleTest makes a new fixture for each test, so no
// journal entry or recorded call carries over.
class OxaToolExchangeTests : public ::testing::Test {
protected:
    std::shared_ptr<RecordingToolServer> server = std::make_shared<RecordingToolServer>();
    std::shared_ptr<OxaOperationJournal> journal = std::make_shared<OxaOperationJournal>(std::nullopt, "device");
    std::shared_ptr<OxaToolExchange> exchange =
        std::make_shared<OxaToolExchange>(server, journal, std::make_shared<FixedManifest>());

    // Runs one request to its end and returns the reply. Every request has the id "req", which is
    // why the expected result messages carry it. A test that must act while a command is still
    // waiting calls the exchange directly instead.
    OxaToolReply handle(OxaToolRequestKind kind, std::string name, OxaJSONValue arguments,
                        std::optional<std::string> operationID = std::nullopt) {
        return testing::runTask(exchange->handle(
            OxaToolRequestMessage("req", "turn", kind, std::move(name), std::move(arguments), std::move(operationID))));
    }
};

TEST_F(OxaToolExchangeTests, EachRequestGetsTheReplyOfItsKind) {
    server->reads.emplace("read_stats", OxaToolReadResult::ok(OxaJSONValue::object({{"vpip", 24.5}})));
    // At 450 characters this is longer than a reply carries: the result message is cut to 400,
    // while the journal keeps the whole reason and a later outcome request returns all 450.
    const std::string longReason(450, 'r');
    struct Case {
        const char* name;
        // Deferred so that nothing runs while the table is being built. A row that assigns
        // `commandResult` does so just before its own command, not ahead of the rows above it.
        std::function<OxaToolReply()> act;
        OxaToolReply expected;
    };
    // The rows share one exchange and depend on their order: the outcome rows ask about op-1, op-2
    // and op-3, which the command rows must have run first. An outcome request may carry its id in
    // the message or in the arguments under either spelling, but a command accepts it from the
    // message alone.
    const std::vector<Case> cases{
        {"read answered", [&] { return handle(OxaToolRequestKind::read, "read_stats", OxaJSONValue::object({})); },
         {OxaToolResultMessage("req", true, OxaJSONValue::object({{"vpip", 24.5}}), std::nullopt)}},
        {"read failed", [&] { return handle(OxaToolRequestKind::read, "read_nothing", OxaJSONValue()); },
         {OxaToolResultMessage("req", false, std::nullopt, std::string("Unknown tool read_nothing."))}},
        {"command without an operation id, even with one in the arguments",
         [&] { return handle(OxaToolRequestKind::command, "open_drill", OxaJSONValue::object({{"operationID", "op"}})); },
         {OxaToolResultMessage("req", false, std::nullopt, std::string("Command request carried no operation id."))}},
        {"command completed without a value",
         [&] { return handle(OxaToolRequestKind::command, "open_drill", OxaJSONValue::object({}), "op-1"); },
         {OxaToolResultMessage("req", true, OxaJSONValue::object({{"state", "completed"}}), std::nullopt)}},
        {"command completed with a value",
         [&] {
             server->commandResult = OxaCommandResult::completed(OxaJSONValue::object({{"message", "Opened."}}));
             return handle(OxaToolRequestKind::command, "open_drill", OxaJSONValue::object({}), "op-2");
         },
         {OxaToolResultMessage("req", true, OxaJSONValue::object({{"message", "Opened."}}), std::nullopt)}},
        {"command failed",
         [&] {
             server->commandResult = OxaCommandResult::failed(longReason);
             return handle(OxaToolRequestKind::command, "open_drill", OxaJSONValue::object({}), "op-3");
         },
         {OxaToolResultMessage("req", false, std::nullopt, std::string(400, 'r'))}},
        {"outcome of a completed command without a value",
         [&] { return handle(OxaToolRequestKind::outcome, "outcome", OxaJSONValue(), "op-1"); },
         {OxaOutcomeMessage("op-1", OxaOperationState::completed, std::nullopt)}},
        {"outcome of a failed command, its id in the arguments",
         [&] { return handle(OxaToolRequestKind::outcome, "outcome", OxaJSONValue::object({{"operationID", "op-3"}})); },
         {OxaOutcomeMessage("op-3", OxaOperationState::failed, OxaJSONValue::object({{"reason", longReason}}))}},
        {"outcome by the snake-case argument",
         [&] { return handle(OxaToolRequestKind::outcome, "outcome", OxaJSONValue::object({{"operation_id", "op-2"}})); },
         {OxaOutcomeMessage("op-2", OxaOperationState::completed, OxaJSONValue::object({{"message", "Opened."}}))}},
        {"outcome of an unknown id", [&] { return handle(OxaToolRequestKind::outcome, "outcome", OxaJSONValue(), "zzz"); },
         {OxaOutcomeMessage("zzz", OxaOperationState::unknown, std::nullopt)}},
        {"outcome with no id anywhere", [&] { return handle(OxaToolRequestKind::outcome, "outcome", OxaJSONValue(7)); },
         {OxaOutcomeMessage("", OxaOperationState::unknown, std::nullopt)}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.act(), row.expected);
    }
    // The command refused for its missing id left no entry here, and it does not count among the
    // server calls below either.
    EXPECT_EQ(journal->operationIDs(), (std::vector<std::string>{"op-1", "op-2", "op-3"}));
    EXPECT_EQ(server->calls.size(), 5u) << "two reads and three commands; outcomes run nothing";
}

TEST_F(OxaToolExchangeTests, ARunningCommandIsJournalledAndTwoAtOnceAreHeardTrueTrueTrueFalse) {
    std::vector<bool> heard;
    exchange->onActingChanged = [&](bool acting) { heard.push_back(acting); };
    server->holdCommands = true;
    std::optional<OxaToolReply> first, second;
    // The captures live in the lambda object and not in the coroutine, so `run`, `first` and
    // `second` have to outlive both commands. The id is taken by value because the coroutine still
    // needs it after the call returns.
    auto run = [&](std::string id, std::optional<OxaToolReply>& into) -> QCoro::Task<void> {
        into = co_await exchange->handle(
            OxaToolRequestMessage(id, std::nullopt, OxaToolRequestKind::command, "open_drill", OxaJSONValue(), id));
    };
    testing::ensureCoreApplication();
    // A QCoro task starts running when it is called, so both commands are already waiting in the
    // server when the checks below run.
    auto a = run("op-a", first);
    auto b = run("op-b", second);
    EXPECT_EQ(journal->outcome("op-a").state, OxaOperationState::running);
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
    EXPECT_EQ(exchange->activeCommands(), 2);

    // Ending op-a leaves op-b active, so the listener hears `true` a third time; `false` comes
    // only when the last command ends.
    server->held[0]->finish();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(heard, (std::vector<bool>{true, true, true}));
    ASSERT_TRUE(first);
    EXPECT_EQ(journal->outcome("op-a").state, OxaOperationState::completed);
    server->held[1]->finish();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(heard, (std::vector<bool>{true, true, true, false}));
    EXPECT_TRUE(second);
}

TEST_F(OxaToolExchangeTests, ArgumentsThatAreNoObjectReachTheServerAsAnEmptyMap) {
    // No read is registered here, so the request fails; only the arguments that reached the server
    // matter.
    handle(OxaToolRequestKind::read, "read_stats", OxaJSONValue::array({1, 2}));
    ASSERT_EQ(server->calls.size(), 1u);
    EXPECT_TRUE(server->calls[0].arguments.empty());
    const OxaManifestMessage manifest = exchange->manifestMessage();
    EXPECT_EQ(manifest.manifestHash, OxaManifestHash::compute(manifest.manifest));
}

} // namespace
} // namespace oxa
