#pragma once

#include "support/OxaJSONValue.h"

namespace oxa {

// What the read tools ask of the coach layer: the screen as the coach sees it, and whether the
// activity on it only delivers authored content. The layer implements it.
class OxaScreenReading {
public:
    virtual ~OxaScreenReading() = default;

    // The "read_screen" answer.
    virtual OxaJSONValue readScreen() = 0;
    virtual bool isDeliveryOnlyActivity() const = 0;
};

} // namespace oxa
