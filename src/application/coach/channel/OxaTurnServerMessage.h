/*
 * Defines the records the coach service can send on the turn channel and the variant that holds
 * one of them. Each record carries its wire name twice: typeName, fixed at compile time and used
 * to choose the record while decoding, and type, the member that is written and read. A reader
 * calls OxaTurnServerMessage::decode on a frame, then asks as<Record>() or visits value() to reach
 * the payload. The coders declared for each record are what the variant's own coders call, so a
 * new kind needs a record, its two coders and a place in Case.
 */
#pragma once

#include "application/coach/contract/OxaErrorCode.h"
#include "support/OxaJSONValue.h"
#include "support/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// What the coach service sends on the turn channel: one JSON object per frame whose "type" names
// its kind. Read through a probe of "type" first (exact, case-sensitive), then the whole object
// as that record; required members fail when absent, null or of another JSON type, optional
// ones read as absent when missing or null, unknown members are ignored. Nothing is bounded on
// reading: the limits are the highlight constructor's. A frame that fails is dropped whole by
// its reader.
namespace oxa {

// Required in a scope message; a string outside these three fails the decoding.
enum class OxaScopeReason { started, resumed, reset };
// "started", "resumed", "reset".
std::string_view rawValue(OxaScopeReason reason);
void to_json(Json& json, const OxaScopeReason& reason);
void from_json(const Json& json, OxaScopeReason& reason);

// Says what a tool request asks for. The client answers read and command with an
// OxaToolResultMessage, while OxaOutcomeMessage reports the state of an operation.
enum class OxaToolRequestKind { read, command, outcome };
// "read", "command", "outcome".
std::string_view rawValue(OxaToolRequestKind kind);
void to_json(Json& json, const OxaToolRequestKind& kind);
void from_json(const Json& json, OxaToolRequestKind& kind);

// The enum comes from another header, but its JSON form is declared here, so code that encodes a
// bare OxaErrorCode needs this one.
void to_json(Json& json, const OxaErrorCode& code);
void from_json(const Json& json, OxaErrorCode& code);

// Tells the client which scope it is in and how that came about. Both members are required on the
// wire.
struct OxaScopeMessage {
    // Has to differ from the typeName of the other kinds in Case, since decoding takes the first
    // record whose name matches.
    static constexpr std::string_view typeName = "scope";
    // Preset from typeName, so the constructors leave it alone and a sender need not set it.
    // Decoding overwrites it with the string received.
    std::string type{typeName};
    std::string scopeID;
    OxaScopeReason reason = OxaScopeReason::started;

    // Needed by decoding, which creates an empty record and then fills it; the variant's default
    // state uses it too.
    OxaScopeMessage() = default;
    OxaScopeMessage(std::string scopeID, OxaScopeReason reason) : scopeID(std::move(scopeID)), reason(reason) {}
    friend bool operator==(const OxaScopeMessage&, const OxaScopeMessage&) = default;
};

// Names a manifest by its hash. The client record that carries a hash together with a manifest is
// OxaManifestMessage.
struct OxaManifestRequestMessage {
    static constexpr std::string_view typeName = "manifest_request";
    std::string type{typeName};
    std::string manifestHash;

    OxaManifestRequestMessage() = default;
    explicit OxaManifestRequestMessage(std::string manifestHash) : manifestHash(std::move(manifestHash)) {}
    friend bool operator==(const OxaManifestRequestMessage&, const OxaManifestRequestMessage&) = default;
};

// One piece of reply text. Both ids are required, so a delta names its turn and its message,
// unlike reply_done, where the message id may be missing.
struct OxaReplyDeltaMessage {
    static constexpr std::string_view typeName = "reply_delta";
    std::string type{typeName};
    std::string turnID;
    std::string messageID;
    std::string text;

    OxaReplyDeltaMessage() = default;
    OxaReplyDeltaMessage(std::string turnID, std::string messageID, std::string text)
        : turnID(std::move(turnID)), messageID(std::move(messageID)), text(std::move(text)) {}
    friend bool operator==(const OxaReplyDeltaMessage&, const OxaReplyDeltaMessage&) = default;
};

// Closes the reply of a turn. The turn id and the interrupted flag must be present on the wire;
// the default of false does not stand in for a missing flag.
struct OxaReplyDoneMessage {
    static constexpr std::string_view typeName = "reply_done";
    std::string type{typeName};
    std::string turnID;
    std::optional<std::string> messageID;
    bool interrupted = false;
    // Absent means the key was missing or null; an empty list means the service sent one with
    // nothing in it.
    std::optional<std::vector<std::string>> followUps;

    OxaReplyDoneMessage() = default;
    OxaReplyDoneMessage(std::string turnID, std::optional<std::string> messageID, bool interrupted,
                        std::optional<std::vector<std::string>> followUps)
        : turnID(std::move(turnID)), messageID(std::move(messageID)), interrupted(interrupted),
          followUps(std::move(followUps)) {}
    friend bool operator==(const OxaReplyDoneMessage&, const OxaReplyDoneMessage&) = default;
};

// A call from the service to the app. requestID is the member that OxaToolResultMessage also
// carries, which lets an answer be matched to its request.
struct OxaToolRequestMessage {
    static constexpr std::string_view typeName = "tool_request";
    std::string type{typeName};
    std::string requestID;
    // Absent when the request names no turn, so code that files requests by turn has to allow for
    // that.
    std::optional<std::string> turnID;
    OxaToolRequestKind kind = OxaToolRequestKind::read;
    std::string name;
    OxaJSONValue arguments; // a JSON null is the null value; an absent key fails
    // Optional for all three kinds: decoding does not insist on it even when kind is command or
    // outcome, so check it before use.
    std::optional<std::string> operationID;

    OxaToolRequestMessage() = default;
    OxaToolRequestMessage(std::string requestID, std::optional<std::string> turnID, OxaToolRequestKind kind,
                          std::string name, OxaJSONValue arguments, std::optional<std::string> operationID)
        : requestID(std::move(requestID)), turnID(std::move(turnID)), kind(kind), name(std::move(name)),
          arguments(std::move(arguments)), operationID(std::move(operationID)) {}

    // The members of `arguments` when it is an object; empty for any other value.
    OxaJSONValue::Object argumentMembers() const;

    friend bool operator==(const OxaToolRequestMessage&, const OxaToolRequestMessage&) = default;
};

// The constructor keeps the first 6 element ids and the first 300 characters of the narration;
// decoding keeps what came.
struct OxaHighlightMessage {
    static constexpr std::string_view typeName = "highlight";
    std::string type{typeName};
    std::optional<std::string> turnID;
    std::vector<std::string> elementIDs;
    int64_t registryVersion = 0;
    std::optional<std::string> narration;

    // Leaves the fields open to direct assignment, which bypasses the limits; decoding relies on
    // this.
    OxaHighlightMessage() = default;
    OxaHighlightMessage(std::optional<std::string> turnID, std::vector<std::string> elementIDs,
                        int64_t registryVersion, std::optional<std::string> narration);
    friend bool operator==(const OxaHighlightMessage&, const OxaHighlightMessage&) = default;
};

// Carries nothing but its type, so a default constructed value is already complete and ready to
// send.
struct OxaClearHighlightsMessage {
    static constexpr std::string_view typeName = "clear_highlights";
    std::string type{typeName};
    friend bool operator==(const OxaClearHighlightsMessage&, const OxaClearHighlightsMessage&) = default;
};

// Text produced by a task. It is tied to a scope and has no turn id, so it cannot be filed under a
// turn.
struct OxaBackgroundResultMessage {
    static constexpr std::string_view typeName = "background_result";
    std::string type{typeName};
    std::string taskID;
    std::string scopeID;
    std::string text;

    OxaBackgroundResultMessage() = default;
    OxaBackgroundResultMessage(std::string taskID, std::string scopeID, std::string text)
        : taskID(std::move(taskID)), scopeID(std::move(scopeID)), text(std::move(text)) {}
    friend bool operator==(const OxaBackgroundResultMessage&, const OxaBackgroundResultMessage&) = default;
};

// Token counts, for one turn when turnID is present. The three plain counts are required and may
// be zero; no range or sum is checked.
struct OxaUsageMessage {
    static constexpr std::string_view typeName = "usage";
    std::string type{typeName};
    std::optional<std::string> turnID;
    int64_t inputTokens = 0;
    int64_t cachedInputTokens = 0;
    int64_t outputTokens = 0;
    // Absent is not zero: it means that no count was given.
    std::optional<int64_t> reasoningTokens;

    OxaUsageMessage() = default;
    OxaUsageMessage(std::optional<std::string> turnID, int64_t inputTokens, int64_t cachedInputTokens,
                    int64_t outputTokens, std::optional<int64_t> reasoningTokens)
        : turnID(std::move(turnID)), inputTokens(inputTokens), cachedInputTokens(cachedInputTokens),
          outputTokens(outputTokens), reasoningTokens(reasoningTokens) {}
    friend bool operator==(const OxaUsageMessage&, const OxaUsageMessage&) = default;
};

// A failure reported by the service, for one turn when turnID is present and otherwise without
// one.
struct OxaErrorMessage {
    static constexpr std::string_view typeName = "error";
    std::string type{typeName};
    // The default is only a starting value. A decoded message must bring a code, and a missing one
    // throws instead of falling back to internalError.
    OxaErrorCode code = OxaErrorCode::internalError;
    std::string message;
    std::optional<std::string> turnID;
    bool retryable = false;
    std::optional<std::string> minimumVersion;

    OxaErrorMessage() = default;
    // The last argument may be left out, so a call with code, message, turnID and retryable leaves
    // minimumVersion absent and its key unwritten.
    OxaErrorMessage(OxaErrorCode code, std::string message, std::optional<std::string> turnID, bool retryable,
                    std::optional<std::string> minimumVersion = std::nullopt)
        : code(code), message(std::move(message)), turnID(std::move(turnID)), retryable(retryable),
          minimumVersion(std::move(minimumVersion)) {}
    friend bool operator==(const OxaErrorMessage&, const OxaErrorMessage&) = default;
};

void to_json(Json& json, const OxaScopeMessage& message);
void from_json(const Json& json, OxaScopeMessage& message);
void to_json(Json& json, const OxaManifestRequestMessage& message);
void from_json(const Json& json, OxaManifestRequestMessage& message);
void to_json(Json& json, const OxaReplyDeltaMessage& message);
void from_json(const Json& json, OxaReplyDeltaMessage& message);
void to_json(Json& json, const OxaReplyDoneMessage& message);
void from_json(const Json& json, OxaReplyDoneMessage& message);
void to_json(Json& json, const OxaToolRequestMessage& message);
void from_json(const Json& json, OxaToolRequestMessage& message);
void to_json(Json& json, const OxaHighlightMessage& message);
void from_json(const Json& json, OxaHighlightMessage& message);
void to_json(Json& json, const OxaClearHighlightsMessage& message);
void from_json(const Json& json, OxaClearHighlightsMessage& message);
void to_json(Json& json, const OxaBackgroundResultMessage& message);
void from_json(const Json& json, OxaBackgroundResultMessage& message);
void to_json(Json& json, const OxaUsageMessage& message);
void from_json(const Json& json, OxaUsageMessage& message);
void to_json(Json& json, const OxaErrorMessage& message);
void from_json(const Json& json, OxaErrorMessage& message);

// Holds exactly one server message of any kind. The variant's alternatives drive decoding,
// encoding and as(), so Case is the one list of kinds to extend.
class OxaTurnServerMessage {
public:
    using Case = std::variant<OxaScopeMessage, OxaManifestRequestMessage, OxaReplyDeltaMessage, OxaReplyDoneMessage,
                              OxaToolRequestMessage, OxaHighlightMessage, OxaClearHighlightsMessage,
                              OxaBackgroundResultMessage, OxaUsageMessage, OxaErrorMessage>;

    // Holds the first alternative of Case: a scope message with an empty scopeID and the reason
    // started. Reordering Case would change that.
    OxaTurnServerMessage() = default;
    // Implicit on purpose of use: a record can be passed wherever a message is expected. The
    // constraint keeps types that Case cannot hold out of overload resolution.
    template <class Record>
        requires std::is_constructible_v<Case, Record>
    OxaTurnServerMessage(Record record) : value_(std::move(record)) {}

    const Case& value() const { return value_; }
    // Null when the message is of another kind. The pointer leads into this object, so it must not
    // outlive the message or be used after another value is assigned to it. Asking for a type
    // outside Case does not compile.
    template <class Record>
    const Record* as() const {
        return std::get_if<Record>(&value_);
    }

    // One frame's text as a message. Throws JsonDecodingError: not a JSON object, no string
    // "type", "Unknown turn stream server message type " and the type, or a bad member.
    static OxaTurnServerMessage decode(std::string_view frame);

    // Equal only when both hold the same kind and all members match, the type string included.
    friend bool operator==(const OxaTurnServerMessage&, const OxaTurnServerMessage&) = default;

private:
    Case value_;
};

// The payload record alone.
void to_json(Json& json, const OxaTurnServerMessage& message);
// Leaves the message untouched when it throws, whether the type is unknown or a member is bad.
void from_json(const Json& json, OxaTurnServerMessage& message);

} // namespace oxa
