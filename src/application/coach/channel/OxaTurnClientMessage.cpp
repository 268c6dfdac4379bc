/*
 * Converts the messages a client sends on the turn stream to JSON and back: a turn, a tool result,
 * an outcome, a cancellation or a manifest. Each record has its own pair of coders, and
 * OxaTurnClientMessage wraps one of them in a variant. Encoding visits the variant and writes the
 * record held; decoding reads "type" first and picks the record from it. Records are decoded into
 * a fresh object and assigned at the end, so a failure leaves the caller's message unchanged.
 * Length limits are applied by constructors, before sending.
 */
#include "application/coach/channel/OxaTurnClientMessage.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// Both coding directions use these strings, so a renamed one no longer matches what the other side
// of the stream sends or expects. "unknown" is a state like the others, with its own string.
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

void to_json(Json& json, const OxaPersonalContext& context) {
    json = Json::object();
    json["partOfDay"] = context.partOfDay;
    json["firstMessageToday"] = context.firstMessageToday;
    json["daysSinceLastOpen"] = context.daysSinceLastOpen;
}

// No field has a fallback: a turn may leave out the whole personal context, but not a part of it.
void from_json(const Json& json, OxaPersonalContext& context) {
    json::requireObject(json);
    context.partOfDay = json::required<OxaPartOfDay>(json, "partOfDay");
    context.firstMessageToday = json::required<bool>(json, "firstMessageToday");
    context.daysSinceLastOpen = json::required<int64_t>(json, "daysSinceLastOpen");
}

// Keeps only the last maxTranscriptTail entries, so with the list oldest first the most recent
// lines survive. Parameters share the members' names; inside the initializers the moves take from
// the parameters.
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

void to_json(Json& json, const OxaTurnMessage& message) {
    json = Json::object();
    // The opening fields are written by a shared helper, and from_json reads them with its
    // counterpart readConversationOpening. The two must stay in step, just as the three keys below
    // must match the three read there.
    putConversationOpening(json, message);
    json["turnID"] = message.turnID;
    json["turn"] = message.turn;
    json["speech"] = message.speech;
}

void from_json(const Json& json, OxaTurnMessage& message) {
    json::requireObject(json);
    OxaTurnMessage read;
    readConversationOpening(json, read);
    read.turnID = json::required<std::string>(json, "turnID");
    read.turn = json::required<OxaTurnInput>(json, "turn");
    read.speech = json::required<bool>(json, "speech");
    message = std::move(read);
}

// Only the error text is shortened; the result is kept whole. Nothing ties ok to either of them,
// so the caller must pass a combination that makes sense.
OxaToolResultMessage::OxaToolResultMessage(std::string requestID, bool ok, std::optional<OxaJSONValue> result,
                                           std::optional<std::string> error)
    : requestID(std::move(requestID)), ok(ok), result(std::move(result)) {
    // The parameter hides the member of the same name, hence `this->`. Without an error the member
    // stays unset and its key is left out of the JSON.
    if (error) this->error = OxaContractLimits::cut(*error, OxaContractLimits::maxToolResultTextLength);
}

void to_json(Json& json, const OxaToolResultMessage& message) {
    json = Json::object();
    json["type"] = message.type;
    json["requestID"] = message.requestID;
    json["ok"] = message.ok;
    json::putOptional(json, "result", message.result);
    json::putOptional(json, "error", message.error);
}

void from_json(const Json& json, OxaToolResultMessage& message) {
    json::requireObject(json);
    OxaToolResultMessage read;
    // Stored as read, without comparing it to typeName: the check happens in the decoder of
    // OxaTurnClientMessage, which chooses the record by this value. The same holds for the other
    // records with a type field.
    read.type = json::required<std::string>(json, "type");
    read.requestID = json::required<std::string>(json, "requestID");
    read.ok = json::required<bool>(json, "ok");
    read.result = json::optional<OxaJSONValue>(json, "result");
    // Assigned directly rather than through the constructor, so a received error keeps its full
    // length.
    read.error = json::optional<std::string>(json, "error");
    message = std::move(read);
}

void to_json(Json& json, const OxaOutcomeMessage& message) {
    json = Json::object();
    json["type"] = message.type;
    json["operationID"] = message.operationID;
    json["state"] = message.state;
    // An absent result leaves the key out, and reading accepts that; the operation's id and state
    // are required.
    json::putOptional(json, "result", message.result);
}

void from_json(const Json& json, OxaOutcomeMessage& message) {
    json::requireObject(json);
    OxaOutcomeMessage read;
    read.type = json::required<std::string>(json, "type");
    read.operationID = json::required<std::string>(json, "operationID");
    read.state = json::required<OxaOperationState>(json, "state");
    read.result = json::optional<OxaJSONValue>(json, "result");
    message = std::move(read);
}

void to_json(Json& json, const OxaCancelMessage& message) {
    json = Json::object();
    json["type"] = message.type;
    json["turnID"] = message.turnID;
}

void from_json(const Json& json, OxaCancelMessage& message) {
    json::requireObject(json);
    OxaCancelMessage read;
    read.type = json::required<std::string>(json, "type");
    read.turnID = json::required<std::string>(json, "turnID");
    message = std::move(read);
}

void to_json(Json& json, const OxaManifestMessage& message) {
    json = Json::object();
    json["type"] = message.type;
    json["manifestHash"] = message.manifestHash;
    json["manifest"] = message.manifest;
}

void from_json(const Json& json, OxaManifestMessage& message) {
    json::requireObject(json);
    OxaManifestMessage read;
    read.type = json::required<std::string>(json, "type");
    read.manifestHash = json::required<std::string>(json, "manifestHash");
    read.manifest = json::required<OxaManifest>(json, "manifest");
    message = std::move(read);
}

// The name comes from the kind of record held, not from the record's own type field. Visiting
// yields a const reference, so decay_t strips it down to the class before typeName can be reached.
std::string_view OxaTurnClientMessage::type() const {
    return std::visit([](const auto& record) { return std::decay_t<decltype(record)>::typeName; }, value_);
}

// Writes the record itself with no wrapper around it, which is why decoding finds "type" at the
// top level.
void to_json(Json& json, const OxaTurnClientMessage& message) {
    std::visit([&json](const auto& record) { to_json(json, record); }, message.value());
}

namespace {
// Record must be default-constructible and have its own from_json, which overload resolution picks
// here. The wrapper is built only once decoding has succeeded.
template <class Record>
OxaTurnClientMessage readClientRecord(const Json& json) {
    Record record;
    from_json(json, record);
    return OxaTurnClientMessage(std::move(record));
}
} // namespace

// A new kind of message needs a branch here besides its place in the variant; otherwise it can be
// sent but not read back. An unrecognised type throws and names the value found, leaving message
// untouched.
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
