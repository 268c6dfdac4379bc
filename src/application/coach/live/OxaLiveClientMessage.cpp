#include "application/coach/live/OxaLiveClientMessage.h"

#include "support/JsonFields.h"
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

OXA_JSON_CODERS(OxaLiveStartMessage, OXA_CONVERSATION_OPENING_MEMBERS, discussMessageID)
OXA_JSON_CODERS(OxaSnapshotUpdateMessage, type, snapshot, scopeStart)

OxaLiveStateMessage::OxaLiveStateMessage(OxaLiveState state, std::optional<std::string> reason) : state(state) {
    if (reason) this->reason = OxaContractLimits::cut(*reason, maxReasonLength);
}

OXA_JSON_CODERS(OxaLiveStateMessage, type, state, reason)

std::string_view OxaLiveClientMessage::typeName() const {
    return std::visit([](const auto& record) -> std::string_view { return std::decay_t<decltype(record)>::typeName; },
                      value_);
}

// A tagged union: the record's own "type" names the case.
void to_json(Json& json, const OxaLiveClientMessage& message) {
    std::visit([&json](const auto& record) { to_json(json, record); }, message.value());
}

namespace {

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
    return ((type == Records::typeName ? (message = readLiveClientRecord<Records>(json), true) : false) || ...);
}

} // namespace

void from_json(const Json& json, OxaLiveClientMessage& message) {
    json::requireObject(json);
    const auto type = json::required<std::string>(json, "type");
    if (!readLiveClientCase(json, type, message, static_cast<OxaLiveClientMessage::Case*>(nullptr)))
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                                "Unknown live stream client message type " + type);
}

} // namespace oxa
