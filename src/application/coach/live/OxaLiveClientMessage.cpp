/*
 * Encodes and decodes the frames the app sends while Live runs. Writing goes from the held record
 * straight to that record's own to_json; reading looks at "type" first and then decodes the same
 * object as the record whose typeName matches. Each record decoder fills a local record and moves
 * it into the caller's message as its last step, so a decode that throws leaves that message as it
 * was.
 */
#include "application/coach/live/OxaLiveClientMessage.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<OxaLiveState, 4> oxaLiveStateTable{{
    {OxaLiveState::connected, "connected"},
    {OxaLiveState::muted, "muted"},
    {OxaLiveState::unmuted, "unmuted"},
    {OxaLiveState::closing, "closing"},
}};
} // namespace

std::string_view rawValue(OxaLiveState state) { return raw::valueOf(oxaLiveStateTable, state); }
std::optional<OxaLiveState> oxaLiveStateFromRaw(std::string_view raw) { return raw::caseOf(oxaLiveStateTable, raw); }
OXA_RAW_VALUE_CODERS(OxaLiveState, oxaLiveStateTable, "OxaLiveState")

OxaLiveStartMessage::OxaLiveStartMessage(std::string deviceSession, OxaPlatform platform, std::string appVersion,
                                         std::string manifestHash, std::optional<std::string> scopeID,
                                         OxaScreenSnapshot snapshot, std::vector<OxaTranscriptEntry> transcriptTail,
                                         std::optional<OxaScopeStart> scopeStart,
                                         std::optional<OxaPersonalContext> personal,
                                         std::optional<std::string> discussMessageID)
    : deviceSession(std::move(deviceSession)), platform(platform), appVersion(std::move(appVersion)),
      manifestHash(std::move(manifestHash)), scopeID(std::move(scopeID)), snapshot(std::move(snapshot)),
      transcriptTail(OxaContractLimits::last(std::move(transcriptTail), OxaContractLimits::maxTranscriptTail)),
      scopeStart(std::move(scopeStart)), personal(personal), discussMessageID(std::move(discussMessageID)) {}

void to_json(Json& json, const OxaLiveStartMessage& message) {
    json = Json::object();
    // Only discussMessageID is handled here; the other fields are left to putConversationOpening,
    // whose counterpart on reading is readConversationOpening. A field added to one of the two
    // paths needs its match in the other.
    putConversationOpening(json, message);
    json::putOptional(json, "discussMessageID", message.discussMessageID);
}

void from_json(const Json& json, OxaLiveStartMessage& message) {
    json::requireObject(json);
    OxaLiveStartMessage read;
    readConversationOpening(json, read);
    read.discussMessageID = json::optional<std::string>(json, "discussMessageID");
    message = std::move(read);
}

void to_json(Json& json, const OxaSnapshotUpdateMessage& message) {
    json = Json::object();
    json["type"] = message.type;
    json["snapshot"] = message.snapshot;
    json::putOptional(json, "scopeStart", message.scopeStart);
}

void from_json(const Json& json, OxaSnapshotUpdateMessage& message) {
    json::requireObject(json);
    // Starting from a default record means that an absent scopeStart reads as none instead of
    // keeping what the caller's message held before.
    OxaSnapshotUpdateMessage read;
    read.type = json::required<std::string>(json, "type");
    read.snapshot = json::required<OxaScreenSnapshot>(json, "snapshot");
    read.scopeStart = json::optional<OxaScopeStart>(json, "scopeStart");
    message = std::move(read);
}

OxaLiveStateMessage::OxaLiveStateMessage(OxaLiveState state, std::optional<std::string> reason) : state(state) {
    // A reason of 130 characters keeps its first 120 and one of 40 stays whole; with no reason
    // given the field stays none, so the key is not written.
    if (reason) this->reason = OxaContractLimits::cut(*reason, maxReasonLength);
}

void to_json(Json& json, const OxaLiveStateMessage& message) {
    json = Json::object();
    json["type"] = message.type;
    json["state"] = message.state;
    json::putOptional(json, "reason", message.reason);
}

void from_json(const Json& json, OxaLiveStateMessage& message) {
    json::requireObject(json);
    OxaLiveStateMessage read;
    read.type = json::required<std::string>(json, "type");
    read.state = json::required<OxaLiveState>(json, "state");
    read.reason = json::optional<std::string>(json, "reason");
    message = std::move(read);
}

std::string_view OxaLiveClientMessage::typeName() const {
    // The name comes from the held record's C++ type, not from its type member, which is a plain
    // string that anyone can assign.
    return std::visit([](const auto& record) -> std::string_view { return std::decay_t<decltype(record)>::typeName; },
                      value_);
}

void to_json(Json& json, const OxaLiveClientMessage& message) {
    // The overload is chosen by the held record's type. A kind added to Case needs its own
    // to_json: a record converts implicitly to OxaLiveClientMessage, so without one the call could
    // resolve to this function again and never end.
    std::visit([&json](const auto& record) { to_json(json, record); }, message.value());
}

namespace {

// Needs a record that can be default-constructed and has its own from_json.
template <class Record>
OxaLiveClientMessage readLiveClientRecord(const Json& json) {
    Record record;
    from_json(json, record);
    return OxaLiveClientMessage(std::move(record));
}

// Every kind, in the order the "type" is compared.
template <class... Records>
bool readLiveClientCase(const Json& json, std::string_view type, OxaLiveClientMessage& message,
                        std::variant<Records...>*) {
    // The fold over || stops at the first match, and the comma expression turns a finished read
    // into true. For "snapshot", the comparison with "live_start" gives false, the second kind is
    // read and assigned, and the remaining kinds are not tried. With no match the result is false
    // and message is untouched.
    return ((type == Records::typeName ? (message = readLiveClientRecord<Records>(json), true) : false) || ...);
}

} // namespace

void from_json(const Json& json, OxaLiveClientMessage& message) {
    json::requireObject(json);
    const auto type = json::required<std::string>(json, "type");
    // The null pointer is never dereferenced; it only lets the compiler deduce the record types
    // from Case. A kind added to Case is therefore read without any change here.
    if (!readLiveClientCase(json, type, message, static_cast<OxaLiveClientMessage::Case*>(nullptr)))
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                                "Unknown live stream client message type " + type);
}

} // namespace oxa
