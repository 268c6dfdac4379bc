/*
 * Encodes and decodes the frames the coach service sends while Live runs. The enumerations come
 * first, each with a table that links its cases to their wire names; the record coders build on
 * them, and OxaLiveServerMessage picks the record by "type". Record decoders work on a local copy
 * and assign it last, so a missing member, an unknown enumeration value or a bad call URL throws
 * before the caller's message changes.
 */
#include "application/coach/live/OxaLiveServerMessage.h"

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
// The wire names are in snake case and differ from the case names, as with closeRequested and
// "close_requested", so a reason cannot be derived from its case name and has to be listed here.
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
// These coders let the record functions below assign a speaker to a JSON member directly and read
// it back with json::required; the same holds for the two enumerations after it.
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

void to_json(Json& json, const OxaLiveSessionMessage& message) {
    json = Json::object();
    json["type"] = message.type;
    json["sessionID"] = message.sessionID;
    // The secret is written in plain text, so the encoded object must be kept out of logs just
    // like the record itself.
    json["clientSecret"] = message.clientSecret;
    json["expiresAt"] = message.expiresAt;
    json["callURL"] = message.callURL;
}

void from_json(const Json& json, OxaLiveSessionMessage& message) {
    json::requireObject(json);
    OxaLiveSessionMessage read;
    read.type = json::required<std::string>(json, "type");
    read.sessionID = json::required<std::string>(json, "sessionID");
    read.clientSecret = json::required<std::string>(json, "clientSecret");
    read.expiresAt = json::required<Date>(json, "expiresAt");
    read.callURL = json::required<std::string>(json, "callURL");
    // Strict mode makes malformed text invalid instead of letting Qt repair it. A valid URL can
    // still lack a scheme: "/call" parses but is relative, so it is refused too. The scheme itself
    // is not restricted here; the audio transport has its own error, insecureCallURL, for that.
    // The parsed URL serves only this check, and callURL keeps the text exactly as received.
    const QUrl url(QString::fromStdString(read.callURL), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "callURL", "Invalid URL string.");
    message = std::move(read);
}

void to_json(Json& json, const OxaLiveStatusMessage& message) {
    json = Json::object();
    json["type"] = message.type;
    json["status"] = message.status;
}

void from_json(const Json& json, OxaLiveStatusMessage& message) {
    json::requireObject(json);
    OxaLiveStatusMessage read;
    read.type = json::required<std::string>(json, "type");
    // Required, so the record's default of connecting never stands in for a status the service
    // left out.
    read.status = json::required<OxaLiveStatus>(json, "status");
    message = std::move(read);
}

void to_json(Json& json, const OxaTranscriptDeltaMessage& message) {
    json = Json::object();
    json["type"] = message.type;
    json["speaker"] = message.speaker;
    json["messageID"] = message.messageID;
    json["text"] = message.text;
    json["startMs"] = message.startMs;
    json["endMs"] = message.endMs;
}

void from_json(const Json& json, OxaTranscriptDeltaMessage& message) {
    json::requireObject(json);
    OxaTranscriptDeltaMessage read;
    read.type = json::required<std::string>(json, "type");
    read.speaker = json::required<OxaLiveSpeaker>(json, "speaker");
    read.messageID = json::required<std::string>(json, "messageID");
    read.text = json::required<std::string>(json, "text");
    // Both times are whole milliseconds in 64 bits and must be present; the zeros in the record
    // are only its values before reading.
    read.startMs = json::required<int64_t>(json, "startMs");
    read.endMs = json::required<int64_t>(json, "endMs");
    message = std::move(read);
}

void to_json(Json& json, const OxaMessageBoundaryMessage& message) {
    json = Json::object();
    json["type"] = message.type;
    json["messageID"] = message.messageID;
    json["speaker"] = message.speaker;
    json["reason"] = message.reason;
    json::putOptional(json, "followUps", message.followUps);
}

void from_json(const Json& json, OxaMessageBoundaryMessage& message) {
    json::requireObject(json);
    OxaMessageBoundaryMessage read;
    read.type = json::required<std::string>(json, "type");
    read.messageID = json::required<std::string>(json, "messageID");
    read.speaker = json::required<OxaLiveSpeaker>(json, "speaker");
    read.reason = json::required<OxaMessageBoundaryReason>(json, "reason");
    // An empty array reads as a present but empty list, which compares unequal to none; code that
    // asks whether there are follow-ups has to consider both.
    read.followUps = json::optional<std::vector<std::string>>(json, "followUps");
    message = std::move(read);
}

void to_json(Json& json, const OxaLiveClosedMessage& message) {
    json = Json::object();
    json["type"] = message.type;
    json["reason"] = message.reason;
    // Zero seconds is a present value and is written; only none leaves the key out.
    json::putOptional(json, "seconds", message.seconds);
    json::putOptional(json, "message", message.message);
}

void from_json(const Json& json, OxaLiveClosedMessage& message) {
    json::requireObject(json);
    OxaLiveClosedMessage read;
    read.type = json::required<std::string>(json, "type");
    // A reason that is not in the table fails the whole frame, so a new one has to be added to the
    // enumeration, its list of all cases and the table before the service's frame can be read.
    read.reason = json::required<OxaLiveClosedReason>(json, "reason");
    read.seconds = json::optional<int64_t>(json, "seconds");
    read.message = json::optional<std::string>(json, "message");
    message = std::move(read);
}

std::string_view OxaLiveServerMessage::typeName() const {
    // Answers from the type of the held record, so the result is one of the compile-time names and
    // the view stays valid after the message is gone.
    return std::visit([](const auto& record) -> std::string_view { return std::decay_t<decltype(record)>::typeName; },
                      value_);
}

void to_json(Json& json, const OxaLiveServerMessage& message) {
    // Writes the held record as the whole object, with no wrapper around it. Each kind in Case
    // needs its own to_json, since a record also converts implicitly to OxaLiveServerMessage and
    // the call could otherwise come back here without end.
    std::visit([&json](const auto& record) { to_json(json, record); }, message.value());
}

namespace {

template <class Record>
OxaLiveServerMessage readLiveServerRecord(const Json& json) {
    Record record;
    from_json(json, record);
    // Wraps the record only after its decoder has returned, so a half-read record never reaches
    // the caller.
    return OxaLiveServerMessage(std::move(record));
}

// Every kind, in the order the "type" is compared.
template <class... Records>
bool readLiveServerCase(const Json& json, std::string_view type, OxaLiveServerMessage& message,
                        std::variant<Records...>*) {
    // Tries the kinds in the order of Case and stops at the first equal name; if two kinds shared
    // a typeName, the later one would never be read. A decoder that throws leaves the fold at
    // once, so a frame with a known type but bad members fails with that record's error and not as
    // an unknown type.
    return ((type == Records::typeName ? (message = readLiveServerRecord<Records>(json), true) : false) || ...);
}

} // namespace

void from_json(const Json& json, OxaLiveServerMessage& message) {
    json::requireObject(json);
    // Read before any record is chosen, so a frame without a string "type" fails here, whatever
    // else it holds.
    const auto type = json::required<std::string>(json, "type");
    // The typed null pointer only carries the list of kinds to the template and is never read
    // through. False means that no kind matched, and message still has its old value when the
    // error is thrown.
    if (!readLiveServerCase(json, type, message, static_cast<OxaLiveServerMessage::Case*>(nullptr)))
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                                "Unknown live stream server message type " + type);
}

} // namespace oxa
