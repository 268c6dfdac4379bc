/*
 * Turns the coach service's messages into JSON and back. A frame enters through decode, from_json
 * probes its "type", and readServerCase tries the kinds of the Case variant in turn until one name
 * matches and that record's own from_json reads the whole object. Writing goes the other way:
 * std::visit picks the to_json of the record held. The record readers fill a fresh value and hand
 * it over last, so a failed read throws and leaves the target as it was.
 */
#include "application/coach/channel/OxaTurnServerMessage.h"

#include "application/coach/contract/OxaContractCoding.h"
#include "application/coach/contract/OxaContractLimits.h"
#include "support/RawValues.h"

namespace oxa {

namespace {
// Wire strings of the scope reasons; rawValue and the JSON coders both work from this table, so a
// spelling is changed in one place.
constexpr raw::Table<OxaScopeReason, 3> oxaScopeReasonTable{{
    {OxaScopeReason::started, "started"},
    {OxaScopeReason::resumed, "resumed"},
    {OxaScopeReason::reset, "reset"},
}};
constexpr raw::Table<OxaToolRequestKind, 3> oxaToolRequestKindTable{{
    {OxaToolRequestKind::read, "read"},
    {OxaToolRequestKind::command, "command"},
    {OxaToolRequestKind::outcome, "outcome"},
}};
} // namespace

std::string_view rawValue(OxaScopeReason reason) { return raw::valueOf(oxaScopeReasonTable, reason); }
OXA_RAW_VALUE_CODERS(OxaScopeReason, oxaScopeReasonTable, "OxaScopeReason")

std::string_view rawValue(OxaToolRequestKind kind) { return raw::valueOf(oxaToolRequestKindTable, kind); }
OXA_RAW_VALUE_CODERS(OxaToolRequestKind, oxaToolRequestKindTable, "OxaToolRequestKind")

void to_json(Json& json, const OxaErrorCode& code) { json = rawValue(code); }
// A code this build does not know throws; it is not mapped to internalError. OxaErrorMessage
// requires the code, so such an error message fails as a whole.
void from_json(const Json& json, OxaErrorCode& code) {
    const std::string text = json::asString(json);
    const auto value = oxaErrorCodeFromRaw(text);
    if (!value)
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                                "Cannot initialize OxaErrorCode from invalid String value " + text);
    code = *value;
}

// Hands back a copy, so changing it leaves the message alone. An empty object and a non-object
// such as null or a number both give an empty result; look at arguments itself to tell them apart.
OxaJSONValue::Object OxaToolRequestMessage::argumentMembers() const {
    if (const auto* members = arguments.objectValue()) return *members;
    return {};
}

// Bounds what a sender can build: eight element ids are stored as the first six, in their order.
// from_json does not come through here.
OxaHighlightMessage::OxaHighlightMessage(std::optional<std::string> turnID, std::vector<std::string> elementIDs,
                                         int64_t registryVersion, std::optional<std::string> narration)
    : turnID(std::move(turnID)),
      elementIDs(OxaContractLimits::first(std::move(elementIDs), OxaContractLimits::maxHighlightElements)),
      registryVersion(registryVersion) {
    // The parameter hides the member of the same name, hence this-> in the assignment. Without a
    // narration the member stays absent.
    if (narration)
        this->narration = OxaContractLimits::cut(*narration, OxaContractLimits::maxHighlightNarrationLength);
}

void to_json(Json& json, const OxaScopeMessage& message) {
    json = Json::object();
    json["type"] = message.type;
    json["scopeID"] = message.scopeID;
    // Goes through the enum's own to_json, so the wire carries a string such as "resumed", not a
    // number.
    json["reason"] = message.reason;
}
void from_json(const Json& json, OxaScopeMessage& message) {
    json::requireObject(json);
    // Members are read into a local and moved out at the end. If "reason" is unknown, the throw
    // comes after scopeID was read, yet the caller's message has not changed.
    OxaScopeMessage read;
    // Stored as it came and not compared with typeName; matching the name to the record is the
    // work of readServerCase.
    read.type = json::required<std::string>(json, "type");
    read.scopeID = json::required<std::string>(json, "scopeID");
    read.reason = json::required<OxaScopeReason>(json, "reason");
    message = std::move(read);
}

void to_json(Json& json, const OxaManifestRequestMessage& message) {
    json = Json::object();
    json["type"] = message.type;
    json["manifestHash"] = message.manifestHash;
}
void from_json(const Json& json, OxaManifestRequestMessage& message) {
    json::requireObject(json);
    OxaManifestRequestMessage read;
    read.type = json::required<std::string>(json, "type");
    read.manifestHash = json::required<std::string>(json, "manifestHash");
    message = std::move(read);
}

void to_json(Json& json, const OxaReplyDeltaMessage& message) {
    json = Json::object();
    json["type"] = message.type;
    json["turnID"] = message.turnID;
    json["messageID"] = message.messageID;
    json["text"] = message.text;
}
void from_json(const Json& json, OxaReplyDeltaMessage& message) {
    json::requireObject(json);
    OxaReplyDeltaMessage read;
    read.type = json::required<std::string>(json, "type");
    read.turnID = json::required<std::string>(json, "turnID");
    read.messageID = json::required<std::string>(json, "messageID");
    // An empty string passes; only a missing, null or non-string value fails.
    read.text = json::required<std::string>(json, "text");
    message = std::move(read);
}

void to_json(Json& json, const OxaReplyDoneMessage& message) {
    json = Json::object();
    json["type"] = message.type;
    json["turnID"] = message.turnID;
    json::putOptional(json, "messageID", message.messageID);
    json["interrupted"] = message.interrupted;
    // No list and an empty list stay different: the first leaves the key out, the second writes an
    // empty array, and reading keeps the distinction.
    json::putOptional(json, "followUps", message.followUps);
}
void from_json(const Json& json, OxaReplyDoneMessage& message) {
    json::requireObject(json);
    OxaReplyDoneMessage read;
    read.type = json::required<std::string>(json, "type");
    read.turnID = json::required<std::string>(json, "turnID");
    read.messageID = json::optional<std::string>(json, "messageID");
    read.interrupted = json::required<bool>(json, "interrupted");
    read.followUps = json::optional<std::vector<std::string>>(json, "followUps");
    message = std::move(read);
}

void to_json(Json& json, const OxaToolRequestMessage& message) {
    json = Json::object();
    json["type"] = message.type;
    json["requestID"] = message.requestID;
    json::putOptional(json, "turnID", message.turnID);
    json["kind"] = message.kind;
    json["name"] = message.name;
    // Written even when it holds the null value, because the reader fails if the key is missing.
    json["arguments"] = message.arguments;
    json::putOptional(json, "operationID", message.operationID);
}
void from_json(const Json& json, OxaToolRequestMessage& message) {
    json::requireObject(json);
    OxaToolRequestMessage read;
    read.type = json::required<std::string>(json, "type");
    read.requestID = json::required<std::string>(json, "requestID");
    read.turnID = json::optional<std::string>(json, "turnID");
    read.kind = json::required<OxaToolRequestKind>(json, "kind");
    read.name = json::required<std::string>(json, "name");
    // Any JSON value, null included: only a missing key fails.
    const auto arguments = json.find("arguments");
    // Looked up by hand because json::required would also reject null, which is a valid value
    // here.
    if (arguments == json.end())
        throw JsonDecodingError(JsonDecodingError::Kind::keyNotFound, "arguments", "No value associated with key arguments.");
    // The nested decode knows only paths inside the value, so the error is rethrown with
    // "arguments" in front to point at the place in the whole message.
    try {
        read.arguments = json::decode<OxaJSONValue>(*arguments);
    } catch (const JsonDecodingError& error) {
        throw error.prefixed("arguments");
    }
    read.operationID = json::optional<std::string>(json, "operationID");
    message = std::move(read);
}

void to_json(Json& json, const OxaHighlightMessage& message) {
    json = Json::object();
    json["type"] = message.type;
    json::putOptional(json, "turnID", message.turnID);
    // Writes what the record holds. The limits are not applied again, so fields set directly or
    // decoded go out at full length.
    json["elementIDs"] = message.elementIDs;
    json["registryVersion"] = message.registryVersion;
    json::putOptional(json, "narration", message.narration);
}
void from_json(const Json& json, OxaHighlightMessage& message) {
    json::requireObject(json);
    OxaHighlightMessage read;
    read.type = json::required<std::string>(json, "type");
    read.turnID = json::optional<std::string>(json, "turnID");
    // Assigned to the field, past the cutting constructor: ten ids on the wire are ten ids in the
    // record.
    read.elementIDs = json::required<std::vector<std::string>>(json, "elementIDs");
    read.registryVersion = json::required<int64_t>(json, "registryVersion");
    read.narration = json::optional<std::string>(json, "narration");
    message = std::move(read);
}

void to_json(Json& json, const OxaClearHighlightsMessage& message) {
    json = Json::object();
    json["type"] = message.type;
}
void from_json(const Json& json, OxaClearHighlightsMessage& message) {
    json::requireObject(json);
    // With a single member no local is needed, since a failed read throws before the assignment.
    message.type = json::required<std::string>(json, "type");
}

void to_json(Json& json, const OxaBackgroundResultMessage& message) {
    json = Json::object();
    json["type"] = message.type;
    json["taskID"] = message.taskID;
    json["scopeID"] = message.scopeID;
    json["text"] = message.text;
}
void from_json(const Json& json, OxaBackgroundResultMessage& message) {
    json::requireObject(json);
    OxaBackgroundResultMessage read;
    read.type = json::required<std::string>(json, "type");
    read.taskID = json::required<std::string>(json, "taskID");
    read.scopeID = json::required<std::string>(json, "scopeID");
    read.text = json::required<std::string>(json, "text");
    message = std::move(read);
}

void to_json(Json& json, const OxaUsageMessage& message) {
    json = Json::object();
    json["type"] = message.type;
    json::putOptional(json, "turnID", message.turnID);
    json["inputTokens"] = message.inputTokens;
    json["cachedInputTokens"] = message.cachedInputTokens;
    json["outputTokens"] = message.outputTokens;
    // Left out when unknown, so a reader can tell a missing count from a count of 0.
    json::putOptional(json, "reasoningTokens", message.reasoningTokens);
}
void from_json(const Json& json, OxaUsageMessage& message) {
    json::requireObject(json);
    OxaUsageMessage read;
    read.type = json::required<std::string>(json, "type");
    read.turnID = json::optional<std::string>(json, "turnID");
    read.inputTokens = json::required<int64_t>(json, "inputTokens");
    read.cachedInputTokens = json::required<int64_t>(json, "cachedInputTokens");
    read.outputTokens = json::required<int64_t>(json, "outputTokens");
    read.reasoningTokens = json::optional<int64_t>(json, "reasoningTokens");
    message = std::move(read);
}

void to_json(Json& json, const OxaErrorMessage& message) {
    json = Json::object();
    json["type"] = message.type;
    json["code"] = message.code;
    json["message"] = message.message;
    json::putOptional(json, "turnID", message.turnID);
    json["retryable"] = message.retryable;
    json::putOptional(json, "minimumVersion", message.minimumVersion);
}
void from_json(const Json& json, OxaErrorMessage& message) {
    json::requireObject(json);
    OxaErrorMessage read;
    read.type = json::required<std::string>(json, "type");
    // Read through the from_json for OxaErrorCode above, which throws on an unknown code.
    read.code = json::required<OxaErrorCode>(json, "code");
    read.message = json::required<std::string>(json, "message");
    read.turnID = json::optional<std::string>(json, "turnID");
    read.retryable = json::required<bool>(json, "retryable");
    read.minimumVersion = json::optional<std::string>(json, "minimumVersion");
    message = std::move(read);
}

void to_json(Json& json, const OxaTurnServerMessage& message) {
    // Overload resolution picks the to_json of the record held. Each kind in Case needs its own: a
    // record converts implicitly to OxaTurnServerMessage, so one without an overload would match
    // this function again and recurse without end.
    std::visit([&json](const auto& record) { to_json(json, record); }, message.value());
}

namespace {
// Reads the whole object as one chosen kind. The record must be default constructible and have its
// own from_json; whatever that throws passes through.
template <class Record>
OxaTurnServerMessage readServerRecord(const Json& json) {
    Record record;
    from_json(json, record);
    return OxaTurnServerMessage(std::move(record));
}

// Tries the kinds in the order of the variant and stops at the first match. For "reply_delta" the
// scope and manifest_request names compare false, the third matches, the record is read and the
// comma expression yields true. The unnamed pointer only lets the compiler deduce Records, so a
// null will do. False means no name matched; a bad member in a matching record throws instead.
template <class... Records>
bool readServerCase(const Json& json, const std::string& type, OxaTurnServerMessage& message,
                    std::variant<Records...>*) {
    return ((type == Records::typeName ? (message = readServerRecord<Records>(json), true) : false) || ...);
}
} // namespace

// Passing the Case type along means a kind added to the variant is recognised here without a
// further branch. The message is assigned only after its record has been read in full.
void from_json(const Json& json, OxaTurnServerMessage& message) {
    json::requireObject(json);
    const auto type = json::required<std::string>(json, "type");
    if (!readServerCase(json, type, message, static_cast<OxaTurnServerMessage::Case*>(nullptr)))
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                                "Unknown turn stream server message type " + type);
}

OxaTurnServerMessage OxaTurnServerMessage::decode(std::string_view frame) {
    return OxaContractCoding::decode<OxaTurnServerMessage>(frame);
}

} // namespace oxa
