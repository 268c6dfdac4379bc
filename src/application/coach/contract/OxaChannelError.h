/*
 * An exception that holds exactly one case of a closed set in a variant, so a handler can catch
 * one type and then branch on value(). Two of the cases carry a reason text, the others are empty
 * structs told apart by type alone. Comparison and what() both work from that variant.
 */
#pragma once

#include <exception>
#include <string>
#include <utility>
#include <variant>

namespace oxa {

// The coach channels' errors. Their notices for the player are built elsewhere, so what()
// names the case for logs only.
class OxaChannelError : public std::exception {
public:
    // Two of these are equal only when their reasons match, so the text takes part in comparing
    // whole errors.
    struct MalformedMessage {
        std::string reason;
        friend bool operator==(const MalformedMessage&, const MalformedMessage&) = default;
    };
    struct UnexpectedMessage {
        std::string reason;
        friend bool operator==(const UnexpectedMessage&, const UnexpectedMessage&) = default;
    };
    struct NotSignedIn {
        friend bool operator==(const NotSignedIn&, const NotSignedIn&) = default;
    };
    struct InvalidEndpoint {
        friend bool operator==(const InvalidEndpoint&, const InvalidEndpoint&) = default;
    };
    struct TransportClosed {
        friend bool operator==(const TransportClosed&, const TransportClosed&) = default;
    };
    struct ManifestUnavailable {
        friend bool operator==(const ManifestUnavailable&, const ManifestUnavailable&) = default;
    };
    struct LiveSessionMissing {
        friend bool operator==(const LiveSessionMissing&, const LiveSessionMissing&) = default;
    };
    struct Cancelled {
        friend bool operator==(const Cancelled&, const Cancelled&) = default;
    };
    using Case = std::variant<MalformedMessage, UnexpectedMessage, NotSignedIn, InvalidEndpoint, TransportClosed,
                              ManifestUnavailable, LiveSessionMissing, Cancelled>;

    // Explicit, so a case never turns into an error unnoticed; the caller names the type.
    explicit OxaChannelError(Case value) : value_(std::move(value)) {}
    static OxaChannelError notSignedIn() { return OxaChannelError(NotSignedIn{}); }

    // A reference into this error: copy the case to keep it longer than the exception.
    const Case& value() const { return value_; }
    const char* what() const noexcept override;

    // Equal when both hold the same case and that case's fields are equal.
    friend bool operator==(const OxaChannelError& a, const OxaChannelError& b) { return a.value_ == b.value_; }

private:
    Case value_;
};

} // namespace oxa
