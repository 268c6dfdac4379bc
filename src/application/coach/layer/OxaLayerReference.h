#pragma once

#include <QPointer>

#include "application/coach/layer/OxaLayerModel.h"

namespace oxa {

// An account's services are made before its coach layer exists, so memory dreaming reaches the
// layer through this late-bound handle: the account context creates it empty and the coach
// integration fills it. It never keeps the layer alive; a torn-down layer reads as absent.
class OxaLayerReference final {
public:
    QPointer<OxaLayerModel> layer;
};

} // namespace oxa
