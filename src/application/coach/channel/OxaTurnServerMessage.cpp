#include "application/coach/channel/OxaTurnServerMessage.h"

#include "application/coach/contract/OxaContractCoding.h"
#include "application/coach/contract/OxaContractLimits.h"
#include "support/JsonFields.h"
#include "support/RawValues.h"

namespace oxa {

namespace {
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

OxaJSONValue::Object OxaToolRequestMessage::argumentMembers() const {
    if (const auto* members = arguments.objectValue()) return *members;
    return {};
}

OxaHighlightMessage::OxaHighlightMessage(std::optional<std::string> turnID, std::vector<std::string> elementIDs,
                                         int64_t registryVersion, std::optional<std::string> narration)
    : turnID(std::move(turnID)),
      elementIDs(OxaContractLimits::first(std::move(elementIDs), OxaContractLimits::maxHighlightElements)),
      registryVersion(registryVersion) {
    if (narration)
        this->narration = OxaContractLimits::cut(*narration, OxaContractLimits::maxHighlightNarrationLength);
}

OXA_JSON_CODERS(OxaScopeMessage, type, scopeID, reason)
OXA_JSON_CODERS(OxaManifestRequestMessage, type, manifestHash)
OXA_JSON_CODERS(OxaReplyDeltaMessage, type, turnID, messageID, text)
OXA_JSON_CODERS(OxaReplyDoneMessage, type, turnID, messageID, interrupted, followUps)

OXA_JSON_ENCODER(OxaToolRequestMessage, type, requestID, turnID, kind, name, arguments, operationID)
// The arguments may be any JSON value, null included: only a missing key fails.
void from_json(const Json& json, OxaToolRequestMessage& message) {
    json::requireObject(json);
    OxaToolRequestMessage read;
    read.type = json::required<std::string>(json, "type");
    read.requestID = json::required<std::string>(json, "requestID");
    read.turnID = json::optional<std::string>(json, "turnID");
    read.kind = json::required<OxaToolRequestKind>(json, "kind");
    read.name = json::required<std::string>(json, "name");
    const auto arguments = json.find("arguments");
    if (arguments == json.end())
        throw JsonDecodingError(JsonDecodingError::Kind::keyNotFound, "arguments", "No value associated with key arguments.");
    try {
        read.arguments = json::decode<OxaJSONValue>(*arguments);
    } catch (const JsonDecodingError& error) {
        throw error.prefixed("arguments");
    }
    read.operationID = json::optional<std::string>(json, "operationID");
    message = std::move(read);
}

OXA_JSON_CODERS(OxaHighlightMessage, type, turnID, elementIDs, registryVersion, narration)
OXA_JSON_CODERS(OxaClearHighlightsMessage, type)
OXA_JSON_CODERS(OxaBackgroundResultMessage, type, taskID, scopeID, text)
OXA_JSON_CODERS(OxaUsageMessage, type, turnID, inputTokens, cachedInputTokens, outputTokens, reasoningTokens)
OXA_JSON_CODERS(OxaErrorMessage, type, code, message, turnID, retryable, minimumVersion)

// A tagged union: the record's own "type" names the case.
void to_json(Json& json, const OxaTurnServerMessage& message) {
    std::visit([&json](const auto& record) { to_json(json, record); }, message.value());
}

namespace {
template <class Record>
OxaTurnServerMessage readServerRecord(const Json& json) {
    Record record;
    from_json(json, record);
    return OxaTurnServerMessage(std::move(record));
}

template <class... Records>
bool readServerCase(const Json& json, const std::string& type, OxaTurnServerMessage& message,
                    std::variant<Records...>*) {
    return ((type == Records::typeName ? (message = readServerRecord<Records>(json), true) : false) || ...);
}
} // namespace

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
