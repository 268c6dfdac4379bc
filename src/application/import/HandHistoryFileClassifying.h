#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace oxa {

// What a hand-history text is, as far as the import is concerned.
struct HandHistoryFileKind {
    // Hands of one supported site; the hint names it ("PokerStars", "GGPoker", "CoinPoker").
    struct Supported {
        std::optional<std::string> siteHint;
        friend bool operator==(const Supported&, const Supported&) = default;
    };
    // Not importable; the message says why, in words the player reads. A hand history of a
    // known site in a form OXAPoker does not read names that site: the player hears about such
    // a file, where other texts are passed over.
    struct Unsupported {
        std::string message;
        std::optional<std::string> siteHint = std::nullopt;
        friend bool operator==(const Unsupported&, const Unsupported&) = default;
    };
    // Nothing but blanks and line breaks.
    struct Empty {
        friend bool operator==(const Empty&, const Empty&) = default;
    };

    std::variant<Supported, Unsupported, Empty> value;

    static HandHistoryFileKind supported(std::optional<std::string> siteHint) { return {Supported{std::move(siteHint)}}; }
    static HandHistoryFileKind unsupported(std::string message) { return {Unsupported{std::move(message), std::nullopt}}; }
    static HandHistoryFileKind unreadableHandHistory(std::string message, std::string siteHint) {
        return {Unsupported{std::move(message), std::move(siteHint)}};
    }
    static HandHistoryFileKind empty() { return {Empty{}}; }

    friend bool operator==(const HandHistoryFileKind&, const HandHistoryFileKind&) = default;
};

// Decides whether a text is a supported hand history and of which site. Never fails.
class HandHistoryFileClassifying {
public:
    virtual ~HandHistoryFileClassifying() = default;
    virtual HandHistoryFileKind classify(std::string_view text) const = 0;
};

} // namespace oxa
