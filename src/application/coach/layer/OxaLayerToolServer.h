#pragma once

#include "application/coach/contract/OxaHighlightController.h"
#include "application/coach/channel/OxaToolExchange.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>

namespace oxa {

// The element the player is asking the coach about.
struct OxaElementQuestionFocus {
    std::string elementID;
    std::string label;

    friend bool operator==(const OxaElementQuestionFocus&, const OxaElementQuestionFocus&) = default;
};

// The coach layer's tool server: the coach's press of an on-screen element ("activate_element")
// runs through the layer's highlight controller, which alone knows the registered elements;
// every other read and command goes to the application's server unchanged. While the coach
// works in the background (a memory turn), no command runs, a press included: reads still
// answer. Main thread.
class OxaLayerToolServer final : public OxaToolServer {
public:
    static constexpr const char* screenNotReady = "The screen is not ready.";
    static constexpr const char* missingElementID = "activate_element needs an elementID.";
    static constexpr const char* backgroundWorkRefusal = "OXA does not act during background work.";

    explicit OxaLayerToolServer(std::shared_ptr<OxaToolServer> inner) : inner_(std::move(inner)) {}

    const std::shared_ptr<OxaToolServer>& inner() const { return inner_; }
    QPointer<OxaHighlightController> highlights;
    // True while the turn in flight is background work.
    std::function<bool()> isBackgroundWork;

    QCoro::Task<OxaToolReadResult> read(std::string name, OxaJSONValue::Object arguments) override;
    QCoro::Task<OxaCommandResult> perform(std::string name, OxaJSONValue::Object arguments,
                                          std::string operationID) override;

private:
    QCoro::Task<OxaCommandResult> activateElement(OxaJSONValue::Object arguments);

    std::shared_ptr<OxaToolServer> inner_;
};

} // namespace oxa
