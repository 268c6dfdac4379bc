/*
 * Answers the coach service's tool requests by handing reads and commands to the tool server and
 * outcome queries to the journal. A command is marked as running, performed, recorded with its
 * final state and only then answered, so a query that arrives meanwhile finds it. The handler is a
 * coroutine that may outlive the exchange, so after a suspension it uses only its own copies and a
 * weak reference. A count of running commands drives the acting callback.
 */
#include "application/coach/channel/OxaToolExchange.h"

#include "support/Overloaded.h"

namespace oxa {

// Each kind of reply is wrapped by its own OxaTurnClientMessage constructor, so a new alternative
// in the variant needs a matching one.
OxaTurnClientMessage OxaToolReply::clientMessage() const {
    return std::visit([](const auto& message) { return OxaTurnClientMessage(message); }, value);
}

OxaToolExchange::OxaToolExchange(std::shared_ptr<OxaToolServer> toolServer,
                                 std::shared_ptr<OxaOperationJournal> journal,
                                 std::shared_ptr<const OxaManifestProviding> manifestProvider)
    : toolServer_(std::move(toolServer)), journal_(std::move(journal)), manifestProvider_(std::move(manifestProvider)) {}

namespace {
// The request's own id wins, then the arguments "operationID" and "operation_id" in that order;
// one that is not a string is passed over. With none of them the id is empty and is looked up like
// any other.
std::string exchangeOutcomeOperationID(const OxaToolRequestMessage& request) {
    if (request.operationID) return *request.operationID;
    for (const char* key : {"operationID", "operation_id"})
        if (const auto* member = request.arguments.member(key))
            if (const auto* text = member->stringValue()) return *text;
    return {};
}
} // namespace

// Takes the request by value so that it lives in the coroutine's frame; a reference could dangle
// once the caller has gone on.
QCoro::Task<OxaToolReply> OxaToolExchange::handle(OxaToolRequestMessage request) {
    switch (request.kind) {
    case OxaToolRequestKind::read: {
        // The local copy keeps the server alive while the read is suspended, even if the exchange
        // is destroyed.
        const auto server = toolServer_;
        const OxaToolReadResult read = co_await server->read(request.name, request.argumentMembers());
        co_return std::visit(
            Overloaded{[&](const OxaToolReadResult::Ok& ok) {
                           return OxaToolReply{OxaToolResultMessage(request.requestID, true, ok.value, std::nullopt)};
                       },
                       [&](const OxaToolReadResult::Failed& failed) {
                           return OxaToolReply{
                               OxaToolResultMessage(request.requestID, false, std::nullopt, failed.reason)};
                       }},
            read.value);
    }
    case OxaToolRequestKind::command: {
        // Refused before anything is recorded or run, because the id is the journal's key and
        // without it the outcome could not be asked for later.
        if (!request.operationID)
            co_return OxaToolReply{
                OxaToolResultMessage(request.requestID, false, std::nullopt, std::string(missingOperationIDError))};
        const std::string operationID = *request.operationID;
        // The collaborators outlive this request even when the exchange goes first.
        const auto server = toolServer_;
        const auto journal = journal_;
        // Empty unless a shared_ptr owns the exchange, so it must be created as one; otherwise the
        // count would not go down again at the end.
        const std::weak_ptr<OxaToolExchange> weakSelf = weak_from_this();
        // Must come before the command starts, so that an outcome query during the run finds
        // "running".
        journal->markRunning(operationID);
        actingChanged(+1);
        const OxaCommandResult result = co_await server->perform(request.name, request.argumentMembers(), operationID);
        OxaToolReply reply = std::visit(
            Overloaded{[&](const OxaCommandResult::Completed& completed) {
                           journal->markCompleted(operationID, completed.value);
                           // The journal keeps the missing value as it is, while the reply fills
                           // in {"state": "completed"} so that a success carries a value.
                           OxaJSONValue value = completed.value.value_or(OxaJSONValue::object({{"state", "completed"}}));
                           return OxaToolReply{OxaToolResultMessage(request.requestID, true, std::move(value), std::nullopt)};
                       },
                       [&](const OxaCommandResult::Failed& failed) {
                           journal->markFailed(operationID, failed.reason);
                           return OxaToolReply{
                               OxaToolResultMessage(request.requestID, false, std::nullopt, failed.reason)};
                       }},
            result.value);
        // Balances the +1 above, after the journal has the final state. If the exchange is gone
        // there is no count or callback left to update.
        if (const auto self = weakSelf.lock()) self->actingChanged(-1);
        co_return reply;
    }
    case OxaToolRequestKind::outcome: {
        const std::string operationID = exchangeOutcomeOperationID(request);
        // Nothing suspends in this case, so the member can be used directly.
        const OxaOperationOutcome outcome = journal_->outcome(operationID);
        co_return OxaToolReply{OxaOutcomeMessage(operationID, outcome.state, outcome.result)};
    }
    }
    // Reached only for a kind outside the cases above, since each of them returns.
    co_return OxaToolReply{OxaToolResultMessage(request.requestID, false, std::nullopt, std::string("Unknown request."))};
}

OxaManifestMessage OxaToolExchange::manifestMessage() const {
    OxaManifest manifest = manifestProvider_->manifest();
    // Taken before the manifest is moved into the message, so the hash describes exactly the
    // manifest that is sent.
    const OxaJSONValue value = manifest.jsonValue();
    return OxaManifestMessage(OxaManifestHash::compute(value), std::move(manifest));
}

// Called after each change, not only when the answer flips: two overlapping commands report true,
// true, true, false. The callback may be unset.
void OxaToolExchange::actingChanged(int delta) {
    activeCommands_ += delta;
    if (onActingChanged) onActingChanged(activeCommands_ > 0);
}

} // namespace oxa
