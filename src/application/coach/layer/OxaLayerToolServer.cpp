/*
 * Routes the coach's tool calls. Reads pass straight to the wrapped server, while commands first
 * meet the background-work gate and then split: an element press is handled here through the
 * highlight controller, and the rest are forwarded with their operation ID. Refusals and failed
 * presses come back as failed command results carrying a message.
 */
#include "application/coach/layer/OxaLayerToolServer.h"

namespace oxa {

namespace {

// A missing key and a value of another type both give nullopt, so callers have one case to handle.
std::optional<std::string> layerToolStringArgument(const OxaJSONValue::Object& arguments, const char* key) {
    const auto found = arguments.find(key);
    if (found == arguments.end()) return std::nullopt;
    if (const auto* text = found->second.stringValue()) return *text;
    return std::nullopt;
}

std::optional<int64_t> layerToolIntegerArgument(const OxaJSONValue::Object& arguments, const char* key) {
    const auto found = arguments.find(key);
    if (found == arguments.end()) return std::nullopt;
    return found->second.intValue();
}

} // namespace

QCoro::Task<OxaToolReadResult> OxaLayerToolServer::read(std::string name, OxaJSONValue::Object arguments) {
    co_return co_await inner_->read(std::move(name), std::move(arguments));
}

QCoro::Task<OxaCommandResult> OxaLayerToolServer::perform(std::string name, OxaJSONValue::Object arguments,
                                                          std::string operationID) {
    // The gate comes before the name check so that a press is refused too. An unset callback
    // counts as foreground work.
    if (isBackgroundWork && isBackgroundWork()) co_return OxaCommandResult::failed(backgroundWorkRefusal);
    if (name == "activate_element") co_return co_await activateElement(std::move(arguments));
    co_return co_await inner_->perform(std::move(name), std::move(arguments), std::move(operationID));
}

QCoro::Task<OxaCommandResult> OxaLayerToolServer::activateElement(OxaJSONValue::Object arguments) {
    if (!highlights) co_return OxaCommandResult::failed(screenNotReady);
    auto elementID = layerToolStringArgument(arguments, "elementID");
    if (!elementID) elementID = layerToolStringArgument(arguments, "element_id");
    if (!elementID) co_return OxaCommandResult::failed(missingElementID);
    auto version = layerToolIntegerArgument(arguments, "registryVersion");
    if (!version) version = layerToolIntegerArgument(arguments, "registry_version");
    // A call without a usable version is taken against the registry as it stands now; a version
    // that was given is passed on unchanged.
    if (!version) version = highlights->registry().version();
    const OxaActivationResult result = co_await highlights->activate(std::move(*elementID), *version);
    if (const auto* failure = result.failureMessage()) co_return OxaCommandResult::failed(*failure);
    co_return OxaCommandResult::completed(std::get<OxaActivationResult::Completed>(result.value).payload);
}

} // namespace oxa
