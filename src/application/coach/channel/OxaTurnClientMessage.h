#pragma once

#include "application/coach/contract/OxaContractLimits.h"
#include "support/OxaJSONValue.h"
#include "application/coach/contract/OxaManifest.h"
#include "support/OxaPlatform.h"
#include "application/coach/contract/OxaScopeStart.h"
#include "application/coach/contract/OxaScreenSnapshot.h"
#include "application/coach/channel/OxaTranscriptEntry.h"
#include "application/coach/channel/OxaTurnInput.h"
#include "support/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// What the app sends on the coach channels: one JSON object per text frame, no envelope, the
// record's own "type" naming it. Written with the contract's coding (keys sorted, absent
// optionals left out); read through a probe of "type" first, then the whole object as the
// record of that kind. Required members fail when absent, null or of another JSON type.
namespace oxa {

// How far an operation the coach started has got; also the operation journal's state.
enum class OxaOperationState { running, completed, failed, unknown };
// "running", "completed", "failed", "unknown".
std::string_view rawValue(OxaOperationState state);
std::optional<OxaOperationState> oxaOperationStateFromRaw(std::string_view raw);
void to_json(Json& json, const OxaOperationState& state);
void from_json(const Json& json, OxaOperationState& state);

enum class OxaPartOfDay { morning, afternoon, evening, late };
// "morning", "afternoon", "evening", "late".
std::string_view rawValue(OxaPartOfDay part);
void to_json(Json& json, const OxaPartOfDay& part);
void from_json(const Json& json, OxaPartOfDay& part);

struct OxaPersonalContext {
    OxaPartOfDay partOfDay = OxaPartOfDay::morning;
    bool firstMessageToday = false;
    int64_t daysSinceLastOpen = 0;

    friend bool operator==(const OxaPersonalContext&, const OxaPersonalContext&) = default;
};
void to_json(Json& json, const OxaPersonalContext& context);
void from_json(const Json& json, OxaPersonalContext& context);

// The request that opens a turn. The constructor keeps the last 24 transcript entries.
struct OxaTurnMessage {
    static constexpr std::string_view typeName = "turn";

    std::string type{typeName};
    int64_t contractVersion = OxaContractVersion::current;
    std::string turnID;
    std::string deviceSession;
    OxaPlatform platform = currentOxaPlatform;
    std::string appVersion;
    std::string manifestHash;
    std::optional<std::string> scopeID;
    OxaScreenSnapshot snapshot;
    std::vector<OxaTranscriptEntry> transcriptTail;
    OxaTurnInput turn;
    std::optional<OxaScopeStart> scopeStart;
    std::optional<OxaPersonalContext> personal;
    bool speech = false;

    OxaTurnMessage() = default;
    OxaTurnMessage(std::string turnID, std::string deviceSession, OxaPlatform platform, std::string appVersion,
                   std::string manifestHash, std::optional<std::string> scopeID, OxaScreenSnapshot snapshot,
                   std::vector<OxaTranscriptEntry> transcriptTail, OxaTurnInput turn,
                   std::optional<OxaScopeStart> scopeStart, std::optional<OxaPersonalContext> personal, bool speech);

    friend bool operator==(const OxaTurnMessage&, const OxaTurnMessage&) = default;
};

// The answer to a read or command request. The constructor cuts the error to 400 characters.
struct OxaToolResultMessage {
    static constexpr std::string_view typeName = "tool_result";

    std::string type{typeName};
    std::string requestID;
    bool ok = false;
    std::optional<OxaJSONValue> result;
    std::optional<std::string> error;

    OxaToolResultMessage() = default;
    OxaToolResultMessage(std::string requestID, bool ok, std::optional<OxaJSONValue> result,
                         std::optional<std::string> error);

    friend bool operator==(const OxaToolResultMessage&, const OxaToolResultMessage&) = default;
};

struct OxaOutcomeMessage {
    static constexpr std::string_view typeName = "outcome";

    std::string type{typeName};
    std::string operationID;
    OxaOperationState state = OxaOperationState::unknown;
    std::optional<OxaJSONValue> result;

    OxaOutcomeMessage() = default;
    OxaOutcomeMessage(std::string operationID, OxaOperationState state, std::optional<OxaJSONValue> result)
        : operationID(std::move(operationID)), state(state), result(std::move(result)) {}

    friend bool operator==(const OxaOutcomeMessage&, const OxaOutcomeMessage&) = default;
};

struct OxaCancelMessage {
    static constexpr std::string_view typeName = "cancel";

    std::string type{typeName};
    std::string turnID;

    OxaCancelMessage() = default;
    explicit OxaCancelMessage(std::string turnID) : turnID(std::move(turnID)) {}

    friend bool operator==(const OxaCancelMessage&, const OxaCancelMessage&) = default;
};

struct OxaManifestMessage {
    static constexpr std::string_view typeName = "manifest";

    std::string type{typeName};
    std::string manifestHash;
    OxaManifest manifest;

    OxaManifestMessage() = default;
    OxaManifestMessage(std::string manifestHash, OxaManifest manifest)
        : manifestHash(std::move(manifestHash)), manifest(std::move(manifest)) {}

    friend bool operator==(const OxaManifestMessage&, const OxaManifestMessage&) = default;
};

// The members that open a conversation on either channel (a turn, a live start), in the order
// they are read: contract version, device session, platform, app version, manifest hash, scope,
// snapshot, transcript tail, scope start and personal context.
#define OXA_CONVERSATION_OPENING_MEMBERS                                                                       \
    type, contractVersion, deviceSession, platform, appVersion, manifestHash, scopeID, snapshot, transcriptTail, \
        scopeStart, personal

void to_json(Json& json, const OxaTurnMessage& message);
void from_json(const Json& json, OxaTurnMessage& message);
void to_json(Json& json, const OxaToolResultMessage& message);
void from_json(const Json& json, OxaToolResultMessage& message);
void to_json(Json& json, const OxaOutcomeMessage& message);
void from_json(const Json& json, OxaOutcomeMessage& message);
void to_json(Json& json, const OxaCancelMessage& message);
void from_json(const Json& json, OxaCancelMessage& message);
void to_json(Json& json, const OxaManifestMessage& message);
void from_json(const Json& json, OxaManifestMessage& message);

// One client message of any kind. Read back, an unknown "type" fails with "Unknown turn stream
// client message type " and the type.
class OxaTurnClientMessage {
public:
    using Case = std::variant<OxaTurnMessage, OxaToolResultMessage, OxaOutcomeMessage, OxaCancelMessage,
                              OxaManifestMessage>;

    OxaTurnClientMessage() = default;
    template <class Record>
        requires std::is_constructible_v<Case, Record>
    OxaTurnClientMessage(Record record) : value_(std::move(record)) {}

    const Case& value() const { return value_; }
    // The "type" of the message's kind, without encoding it.
    std::string_view type() const;

    friend bool operator==(const OxaTurnClientMessage&, const OxaTurnClientMessage&) = default;

private:
    Case value_;
};

void to_json(Json& json, const OxaTurnClientMessage& message);
void from_json(const Json& json, OxaTurnClientMessage& message);

} // namespace oxa
