#include "application/coach/channel/OxaTurnClientMessage.h"

#include "support/JsonFields.h"
#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<OxaOperationState, 4> oxaOperationStateTable{{
    {OxaOperationState::running, "running"},
    {OxaOperationState::completed, "completed"},
    {OxaOperationState::failed, "failed"},
    {OxaOperationState::unknown, "unknown"},
}};
constexpr raw::Table<OxaPartOfDay, 4> oxaPartOfDayTable{{
    {OxaPartOfDay::morning, "morning"},
    {OxaPartOfDay::afternoon, "afternoon"},
    {OxaPartOfDay::evening, "evening"},
    {OxaPartOfDay::late, "late"},
}};
} // namespace

std::string_view rawValue(OxaOperationState state) { return raw::valueOf(oxaOperationStateTable, state); }
std::optional<OxaOperationState> oxaOperationStateFromRaw(std::string_view raw) {
    return raw::caseOf(oxaOperationStateTable, raw);
}
OXA_RAW_VALUE_CODERS(OxaOperationState, oxaOperationStateTable, "OxaOperationState")

std::string_view rawValue(OxaPartOfDay part) { return raw::valueOf(oxaPartOfDayTable, part); }
OXA_RAW_VALUE_CODERS(OxaPartOfDay, oxaPartOfDayTable, "OxaPartOfDay")

OXA_JSON_CODERS(OxaPersonalContext, partOfDay, firstMessageToday, daysSinceLastOpen)

OxaTurnMessage::OxaTurnMessage(std::string turnID, std::string deviceSession, OxaPlatform platform,
                               std::string appVersion, std::string manifestHash, std::optional<std::string> scopeID,
                               OxaScreenSnapshot snapshot, std::vector<OxaTranscriptEntry> transcriptTail,
                               OxaTurnInput turn, std::optional<OxaScopeStart> scopeStart,
                               std::optional<OxaPersonalContext> personal, bool speech)
    : turnID(std::move(turnID)), deviceSession(std::move(deviceSession)), platform(platform),
      appVersion(std::move(appVersion)), manifestHash(std::move(manifestHash)), scopeID(std::move(scopeID)),
      snapshot(std::move(snapshot)),
      transcriptTail(OxaContractLimits::last(std::move(transcriptTail), OxaContractLimits::maxTranscriptTail)),
      turn(std::move(turn)), scopeStart(std::move(scopeStart)), personal(personal), speech(speech) {}

OXA_JSON_CODERS(OxaTurnMessage, OXA_CONVERSATION_OPENING_MEMBERS, turnID, turn, speech)

OxaToolResultMessage::OxaToolResultMessage(std::string requestID, bool ok, std::optional<OxaJSONValue> result,
                                           std::optional<std::string> error)
    : requestID(std::move(requestID)), ok(ok), result(std::move(result)) {
    if (error) this->error = OxaContractLimits::cut(*error, OxaContractLimits::maxToolResultTextLength);
}

OXA_JSON_CODERS(OxaToolResultMessage, type, requestID, ok, result, error)
OXA_JSON_CODERS(OxaOutcomeMessage, type, operationID, state, result)
OXA_JSON_CODERS(OxaCancelMessage, type, turnID)
OXA_JSON_CODERS(OxaManifestMessage, type, manifestHash, manifest)

std::string_view OxaTurnClientMessage::type() const {
    return std::visit([](const auto& record) { return std::decay_t<decltype(record)>::typeName; }, value_);
}

// A tagged union: the record's own "type" names the case.
void to_json(Json& json, const OxaTurnClientMessage& message) {
    std::visit([&json](const auto& record) { to_json(json, record); }, message.value());
}

namespace {
template <class Record>
OxaTurnClientMessage readClientRecord(const Json& json) {
    Record record;
    from_json(json, record);
    return OxaTurnClientMessage(std::move(record));
}
} // namespace

void from_json(const Json& json, OxaTurnClientMessage& message) {
    json::requireObject(json);
    const auto type = json::required<std::string>(json, "type");
    if (type == OxaTurnMessage::typeName) message = readClientRecord<OxaTurnMessage>(json);
    else if (type == OxaToolResultMessage::typeName) message = readClientRecord<OxaToolResultMessage>(json);
    else if (type == OxaOutcomeMessage::typeName) message = readClientRecord<OxaOutcomeMessage>(json);
    else if (type == OxaCancelMessage::typeName) message = readClientRecord<OxaCancelMessage>(json);
    else if (type == OxaManifestMessage::typeName) message = readClientRecord<OxaManifestMessage>(json);
    else
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                                "Unknown turn stream client message type " + type);
}

} // namespace oxa
