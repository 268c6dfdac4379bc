#pragma once

#ifndef Q_MOC_RUN
#include "app/commandcenter/AppCommandCenter.h"
#include "application/coach/perception/OxaAppReadTools.h"
#include "application/coach/layer/OxaLayerModel.h"
#include "application/coach/channel/OxaToolExchange.h"
#endif

#include <QPointer>

#include <memory>
#include <string>

namespace oxa {

// The application's side of the coach's tool requests: reads go to the read tools over the
// account's data, commands are decoded and run by the account's command center with their
// operation id, so the center journals them and judges them by the coach's policy. Holds the
// center strongly and the layer weakly (set once the layer exists). Main thread.
class OxaAppToolServer final : public OxaToolServer {
public:
    OxaAppToolServer(std::shared_ptr<AppCommandCenter> commands, OxaAppReadTools reads)
        : commands_(std::move(commands)), reads_(std::move(reads)) {}

    void setLayer(OxaLayerModel* layer) { layer_ = layer; }
    OxaLayerModel* layer() const { return layer_; }
    const OxaAppReadTools& reads() const { return reads_; }

    // A read while the layer is gone is still answered, without the layer.
    QCoro::Task<OxaToolReadResult> read(std::string name, OxaJSONValue::Object arguments) override;
    // Null arguments count as absent. A request that does not decode fails with the decoding
    // sentence and never reaches the center; a completed command answers {"state", "message"}.
    QCoro::Task<OxaCommandResult> perform(std::string name, OxaJSONValue::Object arguments,
                                          std::string operationID) override;

private:
    std::shared_ptr<AppCommandCenter> commands_;
    QPointer<OxaLayerModel> layer_;
    OxaAppReadTools reads_;
};

} // namespace oxa
