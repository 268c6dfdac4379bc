#pragma once

#include "application/coach/channel/OxaTurnClientMessage.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// What the app sends on the live control channel: the live channel's own records ("live_start",
// "snapshot", "live_state") and the turn channel's, unchanged. One JSON object per text frame,
// no envelope, written with the contract's coding (keys sorted, absent optionals left out).
namespace oxa {

enum class OxaLiveState { connected, muted, unmuted, closing };
// "connected", "muted", "unmuted", "closing".
std::string_view rawValue(OxaLiveState state);
std::optional<OxaLiveState> oxaLiveStateFromRaw(std::string_view raw);
void to_json(Json& json, const OxaLiveState& state);
void from_json(const Json& json, OxaLiveState& state);

// Opens every connection. The constructor keeps the last 24 transcript entries; reading back
// keeps them all.
struct OxaLiveStartMessage {
    static constexpr std::string_view typeName = "live_start";

    std::string type{typeName};
    int64_t contractVersion = OxaContractVersion::current;
    std::string deviceSession;
    OxaPlatform platform = currentOxaPlatform;
    std::string appVersion;
    std::string manifestHash;
    std::optional<std::string> scopeID;
    OxaScreenSnapshot snapshot;
    std::vector<OxaTranscriptEntry> transcriptTail;
    std::optional<OxaScopeStart> scopeStart;
    std::optional<OxaPersonalContext> personal;
    std::optional<std::string> discussMessageID;

    OxaLiveStartMessage() = default;
    OxaLiveStartMessage(std::string deviceSession, OxaPlatform platform, std::string appVersion, std::string manifestHash,
                        std::optional<std::string> scopeID, OxaScreenSnapshot snapshot,
                        std::vector<OxaTranscriptEntry> transcriptTail, std::optional<OxaScopeStart> scopeStart,
                        std::optional<OxaPersonalContext> personal, std::optional<std::string> discussMessageID);

    friend bool operator==(const OxaLiveStartMessage&, const OxaLiveStartMessage&) = default;
};

// A new view of the screen while Live runs.
struct OxaSnapshotUpdateMessage {
    static constexpr std::string_view typeName = "snapshot";

    std::string type{typeName};
    OxaScreenSnapshot snapshot;
    std::optional<OxaScopeStart> scopeStart;

    OxaSnapshotUpdateMessage() = default;
    OxaSnapshotUpdateMessage(OxaScreenSnapshot snapshot, std::optional<OxaScopeStart> scopeStart)
        : snapshot(std::move(snapshot)), scopeStart(std::move(scopeStart)) {}

    friend bool operator==(const OxaSnapshotUpdateMessage&, const OxaSnapshotUpdateMessage&) = default;
};

// The app's own state in the live conversation. The constructor cuts the reason to its first 120
// user-perceived characters; reading back keeps it as written.
struct OxaLiveStateMessage {
    static constexpr std::string_view typeName = "live_state";
    static constexpr size_t maxReasonLength = 120;

    std::string type{typeName};
    OxaLiveState state = OxaLiveState::connected;
    std::optional<std::string> reason;

    OxaLiveStateMessage() = default;
    OxaLiveStateMessage(OxaLiveState state, std::optional<std::string> reason);

    friend bool operator==(const OxaLiveStateMessage&, const OxaLiveStateMessage&) = default;
};

void to_json(Json& json, const OxaLiveStartMessage& message);
void from_json(const Json& json, OxaLiveStartMessage& message);
void to_json(Json& json, const OxaSnapshotUpdateMessage& message);
void from_json(const Json& json, OxaSnapshotUpdateMessage& message);
void to_json(Json& json, const OxaLiveStateMessage& message);
void from_json(const Json& json, OxaLiveStateMessage& message);

// One client frame of any kind. Read back, an unknown "type" fails with "Unknown live stream
// client message type " and the type.
class OxaLiveClientMessage {
public:
    using Case = std::variant<OxaLiveStartMessage, OxaSnapshotUpdateMessage, OxaTurnMessage, OxaLiveStateMessage,
                              OxaToolResultMessage, OxaOutcomeMessage, OxaCancelMessage, OxaManifestMessage>;

    OxaLiveClientMessage() = default;
    template <class Record>
        requires std::is_constructible_v<Case, Record>
    OxaLiveClientMessage(Record record) : value_(std::move(record)) {}

    const Case& value() const { return value_; }
    // The "type" of the message's kind, without encoding it.
    std::string_view typeName() const;

    friend bool operator==(const OxaLiveClientMessage&, const OxaLiveClientMessage&) = default;

private:
    Case value_;
};

void to_json(Json& json, const OxaLiveClientMessage& message);
void from_json(const Json& json, OxaLiveClientMessage& message);

} // namespace oxa
