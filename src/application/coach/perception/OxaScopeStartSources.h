#pragma once

#include "application/coach/contract/OxaScopeStart.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// What the coach service should know about the player when a coach scope starts, one port per
// kind of material. Each answers at once, on the caller's thread.
class OxaMemoryRowsProviding {
public:
    virtual ~OxaMemoryRowsProviding() = default;
    virtual std::vector<OxaScopeMemory> memoryRows() = 0;
};

class OxaObservationsProviding {
public:
    virtual ~OxaObservationsProviding() = default;
    virtual std::vector<std::string> observations() = 0;
};

class OxaProfileSummaryProviding {
public:
    virtual ~OxaProfileSummaryProviding() = default;
    virtual std::optional<OxaJSONValue> profileSummary() = 0;
};

class OxaLearningProviding {
public:
    virtual ~OxaLearningProviding() = default;
    virtual std::optional<OxaJSONValue> learning() = 0;
};

class OxaPreferencesProviding {
public:
    virtual ~OxaPreferencesProviding() = default;
    virtual std::optional<OxaScopePreferences> preferences() = 0;
};

// The providers of a layer's scope starts; any may be absent.
struct OxaScopeStartSources {
    std::shared_ptr<OxaMemoryRowsProviding> memories;
    std::shared_ptr<OxaObservationsProviding> observations;
    std::shared_ptr<OxaProfileSummaryProviding> profileSummary;
    std::shared_ptr<OxaLearningProviding> learning;
    std::shared_ptr<OxaPreferencesProviding> preferences;

    // Asks each provider at most once. An activity that only delivers authored content gets the
    // preferences alone: none of the player's personal data is asked for.
    OxaScopeStart makeScopeStart(bool deliveryOnly) const;
};

} // namespace oxa
