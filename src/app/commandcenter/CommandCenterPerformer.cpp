#include "app/commandcenter/CommandCenterPerformer.h"

namespace oxa {

namespace {
// Runs the command to its end; the center keeps its result.
QCoro::Task<void> performDetached(QCoro::Task<CommandResult> running) { co_await std::move(running); }
} // namespace

void CommandCenterPerformer::perform(const AppCommand& command) {
    if (const auto center = center_.lock()) performDetached(center->perform(command));
}

} // namespace oxa
