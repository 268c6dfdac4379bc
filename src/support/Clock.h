#pragma once

#include "support/Date.h"

namespace oxa {

// The source of "now". Use cases hold one so tests can fix the time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Date now() const = 0;
};

class SystemClock final : public Clock {
public:
    Date now() const override;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(Date date) : date_(date) {}
    Date now() const override { return date_; }
    void set(Date date) { date_ = date; }
    void advance(double seconds) { date_ = date_.addingSeconds(seconds); }

private:
    Date date_;
};

} // namespace oxa
