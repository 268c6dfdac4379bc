/*
 * Answers the coach's tool requests as coroutines. A read goes straight to the read tools with
 * whatever layer is set at that moment; a command is decoded first, then awaited on the command
 * center, and its outcome becomes a completed or failed answer.
 */
#include "app/coach/OxaAppToolServer.h"

#include "application/command/AppCommandDecodingError.h"

namespace oxa {

QCoro::Task<OxaToolReadResult> OxaAppToolServer::read(std::string name, OxaJSONValue::Object arguments) {
    co_return co_await reads_.dispatchReadTool(std::move(name), std::move(arguments), layer_);
}

QCoro::Task<OxaCommandResult> OxaAppToolServer::perform(std::string name, OxaJSONValue::Object arguments,
                                                        std::string operationID) {
    std::optional<AppCommand> command;
    try {
        command = AppCommand::decodeJSON(name, arguments);
    } catch (const AppCommandDecodingError& error) {
        // This catch turns a decoding error into an answer; an exception of another type leaves
        // through the task to whoever awaits it.
        co_return OxaCommandResult::failed(error.description());
    }
    // Kept alive for the wait: the command may outlast the account's tear-down.
    const std::shared_ptr<AppCommandCenter> commands = commands_;
    const CommandResult result = co_await commands->perform(std::move(*command), std::move(operationID));
    if (!result.isSuccess()) co_return OxaCommandResult::failed(result.text());
    co_return OxaCommandResult::completed(
        OxaJSONValue::object({{"state", OxaJSONValue("completed")}, {"message", OxaJSONValue(result.text())}}));
}

} // namespace oxa
