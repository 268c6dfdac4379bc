#include "application/coach/live/OxaLiveServerMessage.h"

#include "support/JsonFields.h"
#include "support/RawValues.h"

#include <QString>
#include <QUrl>

namespace oxa {

namespace {
constexpr raw::Table<OxaLiveSpeaker, 2> oxaLiveSpeakerTable{{
    {OxaLiveSpeaker::player, "player"},
    {OxaLiveSpeaker::oxa, "oxa"},
}};
constexpr raw::Table<OxaMessageBoundaryReason, 4> oxaMessageBoundaryReasonTable{{
    {OxaMessageBoundaryReason::quiet, "quiet"},
    {OxaMessageBoundaryReason::interrupted, "interrupted"},
    {OxaMessageBoundaryReason::cancelled, "cancelled"},
    {OxaMessageBoundaryReason::closed, "closed"},
}};
constexpr raw::Table<OxaLiveClosedReason, 9> oxaLiveClosedReasonTable{{
    {OxaLiveClosedReason::closeRequested, "close_requested"},
    {OxaLiveClosedReason::idle, "idle"},
    {OxaLiveClosedReason::scopeReset, "scope_reset"},
    {OxaLiveClosedReason::expired, "expired"},
    {OxaLiveClosedReason::content, "content"},
    {OxaLiveClosedReason::remoteHangup, "remote_hangup"},
    {OxaLiveClosedReason::connectionLost, "connection_lost"},
    {OxaLiveClosedReason::sidebandLost, "sideband_lost"},
    {OxaLiveClosedReason::error, "error"},
}};
} // namespace

std::string_view rawValue(OxaLiveSpeaker speaker) { return raw::valueOf(oxaLiveSpeakerTable, speaker); }
std::optional<OxaLiveSpeaker> oxaLiveSpeakerFromRaw(std::string_view raw) { return raw::caseOf(oxaLiveSpeakerTable, raw); }
OXA_RAW_VALUE_CODERS(OxaLiveSpeaker, oxaLiveSpeakerTable, "OxaLiveSpeaker")

std::string_view rawValue(OxaMessageBoundaryReason reason) { return raw::valueOf(oxaMessageBoundaryReasonTable, reason); }
std::optional<OxaMessageBoundaryReason> oxaMessageBoundaryReasonFromRaw(std::string_view raw) {
    return raw::caseOf(oxaMessageBoundaryReasonTable, raw);
}
OXA_RAW_VALUE_CODERS(OxaMessageBoundaryReason, oxaMessageBoundaryReasonTable, "OxaMessageBoundaryReason")

std::string_view rawValue(OxaLiveClosedReason reason) { return raw::valueOf(oxaLiveClosedReasonTable, reason); }
std::optional<OxaLiveClosedReason> oxaLiveClosedReasonFromRaw(std::string_view raw) {
    return raw::caseOf(oxaLiveClosedReasonTable, raw);
}
OXA_RAW_VALUE_CODERS(OxaLiveClosedReason, oxaLiveClosedReasonTable, "OxaLiveClosedReason")

OXA_JSON_ENCODER(OxaLiveSessionMessage, type, sessionID, clientSecret, expiresAt, callURL)
// The call's address is read only when it parses as an absolute URL.
void from_json(const Json& json, OxaLiveSessionMessage& message) {
    OxaLiveSessionMessage read;
    json::decodeFields(json, read);
    const QUrl url(QString::fromStdString(read.callURL), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "callURL", "Invalid URL string.");
    message = std::move(read);
}

OXA_JSON_CODERS(OxaLiveStatusMessage, type, status)
OXA_JSON_CODERS(OxaTranscriptDeltaMessage, type, speaker, messageID, text, startMs, endMs)
OXA_JSON_CODERS(OxaMessageBoundaryMessage, type, messageID, speaker, reason, followUps)
OXA_JSON_CODERS(OxaLiveClosedMessage, type, reason, seconds, message)

std::string_view OxaLiveServerMessage::typeName() const {
    return std::visit([](const auto& record) -> std::string_view { return std::decay_t<decltype(record)>::typeName; },
                      value_);
}

// A tagged union: the record's own "type" names the case.
void to_json(Json& json, const OxaLiveServerMessage& message) {
    std::visit([&json](const auto& record) { to_json(json, record); }, message.value());
}

namespace {

template <class Record>
OxaLiveServerMessage readLiveServerRecord(const Json& json) {
    Record record;
    from_json(json, record);
    return OxaLiveServerMessage(std::move(record));
}

// Every kind, in the order the "type" is compared.
template <class... Records>
bool readLiveServerCase(const Json& json, std::string_view type, OxaLiveServerMessage& message,
                        std::variant<Records...>*) {
    return ((type == Records::typeName ? (message = readLiveServerRecord<Records>(json), true) : false) || ...);
}

} // namespace

void from_json(const Json& json, OxaLiveServerMessage& message) {
    json::requireObject(json);
    const auto type = json::required<std::string>(json, "type");
    if (!readLiveServerCase(json, type, message, static_cast<OxaLiveServerMessage::Case*>(nullptr)))
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                                "Unknown live stream server message type " + type);
}

} // namespace oxa
