#pragma once

#include "application/navigation/AppRoute.h"

#include <optional>
#include <string>
#include <variant>

namespace oxa {

// The hand-off between a command that asks for the help centre (or asks to close the overlay)
// and the screen that presents and closes overlays on its own schedule: the request carries an
// identifier, the screen reports what it did and on whose behalf, and `outcome` decides.
struct AppOverlayNavigation {
    struct Change {
        struct PresentHelp {
            std::optional<std::string> topicID; // none: whatever the help centre shows first
            friend bool operator==(const PresentHelp&, const PresentHelp&) = default;
        };
        struct Dismiss {
            friend bool operator==(const Dismiss&, const Dismiss&) = default;
        };
        std::variant<PresentHelp, Dismiss> value;

        static Change presentHelp(std::optional<std::string> topicID) { return {PresentHelp{std::move(topicID)}}; }
        static Change dismiss() { return {Dismiss{}}; }

        friend bool operator==(const Change&, const Change&) = default;
    };

    // What the screen did; `openedBy` is the request that opened the overlay concerned, none
    // when the player opened it directly.
    struct Report {
        struct Presented {
            AppRoute::Overlay overlay;
            std::optional<std::string> openedBy;
            friend bool operator==(const Presented&, const Presented&) = default;
        };
        struct Closed {
            std::optional<std::string> openedBy;
            friend bool operator==(const Closed&, const Closed&) = default;
        };
        std::variant<Presented, Closed> value;

        static Report presented(AppRoute::Overlay overlay, std::optional<std::string> openedBy) {
            return {Presented{std::move(overlay), std::move(openedBy)}};
        }
        static Report closed(std::optional<std::string> openedBy) { return {Closed{std::move(openedBy)}}; }

        friend bool operator==(const Report&, const Report&) = default;
    };

    struct Outcome {
        struct Failed {
            std::string reason;
            friend bool operator==(const Failed&, const Failed&) = default;
        };
        struct Completed {
            friend bool operator==(const Completed&, const Completed&) = default;
        };
        // The report does not settle the request; wait for another.
        struct Waiting {
            friend bool operator==(const Waiting&, const Waiting&) = default;
        };
        std::variant<Failed, Completed, Waiting> value;

        static Outcome failed(std::string reason) { return {Failed{std::move(reason)}}; }
        static Outcome completed() { return {Completed{}}; }
        static Outcome waiting() { return {Waiting{}}; }

        friend bool operator==(const Outcome&, const Outcome&) = default;
    };

    std::string id;
    Change change;

    // Pure; identifiers and topic ids are compared as exact strings.
    Outcome outcome(const Report& report) const;

    friend bool operator==(const AppOverlayNavigation&, const AppOverlayNavigation&) = default;
};

} // namespace oxa
