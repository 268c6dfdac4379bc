#pragma once

#include "application/command/AppCommand.h"

#include <string>
#include <variant>

namespace oxa {

// What the profile page asks its host for: open a leak's review, start its drill, or go back
// to the dashboard. Each becomes an app command the command center performs.
struct PlayerProfileDestinationAction {
    struct ReviewLeak {
        std::string leakID;
        friend bool operator==(const ReviewLeak&, const ReviewLeak&) = default;
    };
    struct StartDrill {
        std::string leakID;
        friend bool operator==(const StartDrill&, const StartDrill&) = default;
    };
    struct Dashboard {
        friend bool operator==(const Dashboard&, const Dashboard&) = default;
    };

    std::variant<ReviewLeak, StartDrill, Dashboard> value;

    // `open_leak`, `start_drill` with the same leak id, or `go_back`.
    AppCommand command() const;

    friend bool operator==(const PlayerProfileDestinationAction&, const PlayerProfileDestinationAction&) = default;
};

} // namespace oxa
