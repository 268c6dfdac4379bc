#pragma once

#include "application/coach/contract/OxaSnapshotActivity.h"

#include <optional>

namespace oxa {

// The learning activities open right now, each as the coach's snapshot names it, or none when
// its controller is not open. Read on every call; main thread.
class RouteActivitySource {
public:
    virtual ~RouteActivitySource() = default;

    virtual std::optional<OxaSnapshotActivity> lessonActivity() const = 0;
    virtual std::optional<OxaSnapshotActivity> drillActivity() const = 0;
    virtual std::optional<OxaSnapshotActivity> replayActivity() const = 0;
    virtual std::optional<OxaSnapshotActivity> playActivity() const = 0;
    virtual std::optional<OxaSnapshotActivity> sessionReviewActivity() const = 0;
};

} // namespace oxa
