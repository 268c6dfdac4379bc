#pragma once

#include "support/Json.h"

#include <optional>
#include <string>

namespace oxa {

// The two day keys ("yyyy-MM-dd") behind the coach's once-a-day greeting.
struct OxaGreetingMarkers {
    std::optional<std::string> lastGreetingDay;
    std::optional<std::string> lastActiveDay;

    friend bool operator==(const OxaGreetingMarkers&, const OxaGreetingMarkers&) = default;
};

// Keys are the field names; absent values are left out, and read as absent when missing or null.
void to_json(Json& json, const OxaGreetingMarkers& markers);
void from_json(const Json& json, OxaGreetingMarkers& markers);

// Where the greeting markers survive a restart. Neither operation reports a failure: losing
// the markers only means one extra greeting.
class OxaGreetingPersisting {
public:
    virtual ~OxaGreetingPersisting() = default;
    virtual OxaGreetingMarkers load() = 0;
    virtual void save(const OxaGreetingMarkers& markers) = 0;
};

// The markers of a layer made without a coach folder: they last as long as the process.
class InMemoryOxaGreetingPersistence final : public OxaGreetingPersisting {
public:
    OxaGreetingMarkers markers;

    OxaGreetingMarkers load() override { return markers; }
    void save(const OxaGreetingMarkers& newMarkers) override { markers = newMarkers; }
};

} // namespace oxa
