/*
 * Holds the coach conversation as a vector in the order messages were added, with index_ mapping
 * an id to its position, and mirrors it to one JSON file. The constructor loads that file; the
 * append and begin methods then build messages and hand them to append. A streamed message starts
 * empty, grows through appendText and ends in finishMessage or markInterrupted. Changes to
 * messages_ run inside assign, which calls the observers around them, and are followed by save, or
 * by a timed save for streamed text. Without a file path the same calls work in memory only.
 */
#include "application/coach/channel/OxaTranscriptStore.h"

#include "application/coach/channel/OxaChannelEnvironment.h"
#include "application/coach/contract/OxaContractCoding.h"
#include "application/coach/contract/OxaContractLimits.h"
#include "support/Files.h"
#include "support/JsonFields.h"
#include "support/RawValues.h"
#include "support/Text.h"
#include "support/Uuid.h"

#include <QTimer>

#include <unordered_set>

namespace oxa {

namespace {
constexpr raw::Table<OxaTranscriptMessageKind, 3> oxaTranscriptMessageKindTable{{
    {OxaTranscriptMessageKind::reply, "reply"},
    {OxaTranscriptMessageKind::notice, "notice"},
    {OxaTranscriptMessageKind::authored, "authored"},
}};
constexpr raw::Table<OxaTranscriptOrigin, 3> oxaTranscriptOriginTable{{
    {OxaTranscriptOrigin::typed, "typed"},
    {OxaTranscriptOrigin::voice, "voice"},
    {OxaTranscriptOrigin::app, "app"},
}};
// Reset reasons are not part of the saved document, so they get strings here but no JSON coders
// below.
constexpr raw::Table<OxaTranscriptResetReason, 4> oxaTranscriptResetReasonTable{{
    {OxaTranscriptResetReason::heroChanged, "heroChanged"},
    {OxaTranscriptResetReason::memoryCleared, "memoryCleared"},
    {OxaTranscriptResetReason::signedOut, "signedOut"},
    {OxaTranscriptResetReason::deviceSessionRotated, "deviceSessionRotated"},
}};

// Used for notices and authored messages; player messages, replies and voice transcriptions take
// their id from the caller, who needs it for later calls.
std::string newTranscriptMessageID() { return text::lowercased(Uuid::random().string()); }

// An exception from the folder lookup becomes an empty path, which load, save and
// saveStreamedTextSoon each test first, so the store still works but keeps nothing on disk.
std::optional<std::filesystem::path> defaultTranscriptFile() {
    try {
        return OxaSupportDirectory::url() / OxaTranscriptStore::fileName;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
} // namespace

std::string_view rawValue(OxaTranscriptMessageKind kind) { return raw::valueOf(oxaTranscriptMessageKindTable, kind); }
std::string_view rawValue(OxaTranscriptOrigin origin) { return raw::valueOf(oxaTranscriptOriginTable, origin); }
std::string_view rawValue(OxaTranscriptResetReason reason) {
    return raw::valueOf(oxaTranscriptResetReasonTable, reason);
}
OXA_RAW_VALUE_CODERS(OxaTranscriptMessageKind, oxaTranscriptMessageKindTable, "OxaTranscriptMessageKind")
OXA_RAW_VALUE_CODERS(OxaTranscriptOrigin, oxaTranscriptOriginTable, "OxaTranscriptOrigin")

OXA_JSON_CODERS(OxaTranscriptMessage, id, role, text, at, activityID, scopeID, elementID, interrupted, followUps,
                isStreaming, isEligibleForActions, kind, origin, dedupeKey, tone)
OXA_JSON_CODERS(OxaTranscriptStore::Document, deviceSession, messages)

bool OxaTranscriptFilter::matches(const OxaTranscriptMessage& message) const {
    if (const auto* activity = std::get_if<Activity>(&value)) return message.activityID == activity->id;
    if (const auto* element = std::get_if<Element>(&value)) return message.elementID == element->id;
    if (std::holds_alternative<Global>(value)) return !message.activityID;
    return true;
}

OxaTranscriptStore::OxaTranscriptStore(std::optional<std::filesystem::path> fileURL, std::string deviceSession,
                                       std::shared_ptr<const Clock> clock)
    : fileURL_(std::move(fileURL)), deviceSession_(std::move(deviceSession)), clock_(std::move(clock)) {
    // Runs before any caller can set onWillChange or onChange, so loading notifies nobody.
    load();
}

OxaTranscriptStore::OxaTranscriptStore(std::string deviceSession)
    : OxaTranscriptStore(defaultTranscriptFile(), std::move(deviceSession)) {}

OxaTranscriptStore::~OxaTranscriptStore() {
    // A running timer means streamed text has not been written yet. The pointer is null when no
    // text was streamed to a file.
    if (streamedTextSave_ && streamedTextSave_->isActive()) save();
}

// Returns copies, so the result stays usable after the conversation changes.
std::vector<OxaTranscriptMessage> OxaTranscriptStore::messages(const OxaTranscriptFilter& filter) const {
    std::vector<OxaTranscriptMessage> matching;
    for (const auto& message : messages_)
        if (filter.matches(message)) matching.push_back(message);
    return matching;
}

// The pointer leads into messages_: an append, removal or reset can leave it dangling, so use it
// at once and keep the id instead.
const OxaTranscriptMessage* OxaTranscriptStore::message(const std::string& id) const {
    const auto found = index_.find(id);
    return found == index_.end() ? nullptr : &messages_[found->second];
}

OxaTranscriptMessage* OxaTranscriptStore::find(const std::string& id) {
    const auto found = index_.find(id);
    return found == index_.end() ? nullptr : &messages_[found->second];
}

// Walks from the newest message back and takes any kind, so a notice, an authored line or a reply
// still streaming can be the result.
const OxaTranscriptMessage* OxaTranscriptStore::lastCoachMessage() const {
    for (auto it = messages_.rbegin(); it != messages_.rend(); ++it)
        if (it->role == OxaTranscriptRole::oxa) return &*it;
    return nullptr;
}

// Streaming and blank messages are dropped before counting, so they do not use up the limit.
// Notices and authored lines do count.
std::vector<OxaTranscriptEntry> OxaTranscriptStore::tail(size_t limit) const {
    std::vector<const OxaTranscriptMessage*> eligible;
    for (const auto& message : messages_)
        if (!message.isStreaming && !text::isBlank(message.text)) eligible.push_back(&message);
    // With 5 eligible messages and a limit of 3, start is 2 and entries 2, 3 and 4 are returned,
    // oldest first. The comparison keeps the unsigned subtraction from wrapping when fewer are
    // held; a limit of 0 gives an empty list.
    const size_t start = eligible.size() > limit ? eligible.size() - limit : 0;
    std::vector<OxaTranscriptEntry> entries;
    entries.reserve(eligible.size() - start);
    for (size_t i = start; i < eligible.size(); ++i) entries.push_back(transcriptEntry(*eligible[i]));
    return entries;
}

// An interrupted reply counts as finished as long as it has text; notices and authored lines are
// never replies.
bool OxaTranscriptStore::isFinishedCoachReply(const OxaTranscriptMessage& message) {
    return message.role == OxaTranscriptRole::oxa && message.kind == OxaTranscriptMessageKind::reply &&
           !message.isStreaming && !text::isBlank(message.text);
}

bool OxaTranscriptStore::offersActions(const OxaTranscriptMessage& message) {
    return isFinishedCoachReply(message) && message.isEligibleForActions;
}

// False becomes an absent value rather than false, so the "interrupted" key appears in the entry's
// JSON only for messages that were cut off. The entry's constructor shortens long text; the stored
// message keeps it whole.
OxaTranscriptEntry OxaTranscriptStore::transcriptEntry(const OxaTranscriptMessage& message) {
    return OxaTranscriptEntry(message.role, message.text, message.at, message.activityID,
                              message.interrupted ? std::optional<bool>(true) : std::nullopt);
}

template <class Change>
void OxaTranscriptStore::assign(Change&& change) {
    // Either callback may be unset. A change made outside this method would go unseen by
    // observers.
    if (onWillChange) onWillChange();
    change();
    if (onChange) onChange();
}

OxaTranscriptMessage OxaTranscriptStore::append(OxaTranscriptMessage message) {
    // The dedupe key is checked before the id, so a repeated key wins even when the id is new.
    // That path neither notifies nor saves, and the caller gets the earlier message, whose id may
    // differ from the one passed in.
    if (message.dedupeKey)
        for (const auto& held : messages_)
            if (held.dedupeKey == message.dedupeKey) return held;
    if (const auto found = index_.find(message.id); found != index_.end()) {
        // Replacing in place keeps the message's position, so index_ needs no update.
        const size_t position = found->second;
        assign([&] { messages_[position] = message; });
    } else {
        // The size is read before the push, which makes it the new message's position: with 3
        // messages held, the new one is at 3.
        index_.emplace(message.id, messages_.size());
        assign([&] { messages_.push_back(message); });
    }
    save();
    return message;
}

namespace {
// A message with the fields every builder sets; the rest keep their defaults (not interrupted,
// no follow-ups, no element, dedupe key or tone).
OxaTranscriptMessage builtTranscriptMessage(std::string id, OxaTranscriptRole role, OxaTranscriptMessageKind kind,
                                            OxaTranscriptOrigin origin, std::string text, Date at,
                                            std::optional<std::string> activityID, std::optional<std::string> scopeID,
                                            bool isStreaming) {
    OxaTranscriptMessage message;
    message.id = std::move(id);
    message.role = role;
    message.text = std::move(text);
    message.at = at;
    message.activityID = std::move(activityID);
    message.scopeID = std::move(scopeID);
    message.isStreaming = isStreaming;
    // Complete messages can offer actions from the start. A streamed one begins without them and
    // gets them only through markEligibleForActions; finishMessage does not set this.
    message.isEligibleForActions = !isStreaming;
    message.kind = kind;
    message.origin = origin;
    return message;
}
} // namespace

OxaTranscriptMessage OxaTranscriptStore::appendPlayerMessage(std::string text, OxaTranscriptOrigin origin,
                                                             std::optional<std::string> activityID,
                                                             std::optional<std::string> scopeID,
                                                             std::optional<std::string> elementID, std::string id) {
    // The id comes from the caller: passing one that is already held, such as that of a voice
    // transcription, replaces that message where it stands, with a new time.
    auto message = builtTranscriptMessage(std::move(id), OxaTranscriptRole::player, OxaTranscriptMessageKind::reply,
                                          origin, std::move(text), clock_->now(), std::move(activityID),
                                          std::move(scopeID), false);
    message.elementID = std::move(elementID);
    return append(std::move(message));
}

OxaTranscriptMessage OxaTranscriptStore::appendNotice(std::string text, std::optional<std::string> activityID,
                                                      std::optional<std::string> scopeID) {
    return append(builtTranscriptMessage(newTranscriptMessageID(), OxaTranscriptRole::oxa,
                                         OxaTranscriptMessageKind::notice, OxaTranscriptOrigin::app, std::move(text),
                                         clock_->now(), std::move(activityID), std::move(scopeID), false));
}

OxaTranscriptMessage OxaTranscriptStore::appendAuthored(std::string text, std::string dedupeKey,
                                                        std::optional<OxaTranscriptTone> tone,
                                                        std::optional<std::string> activityID,
                                                        std::optional<std::string> scopeID) {
    auto message = builtTranscriptMessage(newTranscriptMessageID(), OxaTranscriptRole::oxa,
                                          OxaTranscriptMessageKind::authored, OxaTranscriptOrigin::app,
                                          std::move(text), clock_->now(), std::move(activityID), std::move(scopeID), false);
    // Repeating the key returns the line already held, so the same authored text can be requested
    // again without showing twice. The key is forgotten once its message is removed or the
    // conversation is reset.
    message.dedupeKey = std::move(dedupeKey);
    message.tone = tone;
    return append(std::move(message));
}

void OxaTranscriptStore::beginReply(std::string id, std::optional<std::string> activityID,
                                    std::optional<std::string> scopeID, std::optional<std::string> elementID,
                                    OxaTranscriptOrigin origin) {
    // Without this check append would replace the held message with an empty one and lose its
    // text.
    if (index_.contains(id)) return;
    auto message = builtTranscriptMessage(std::move(id), OxaTranscriptRole::oxa, OxaTranscriptMessageKind::reply, origin,
                                          {}, clock_->now(), std::move(activityID), std::move(scopeID), true);
    message.elementID = std::move(elementID);
    append(std::move(message));
}

void OxaTranscriptStore::beginVoiceTranscription(std::string id, std::optional<std::string> activityID,
                                                 std::optional<std::string> scopeID) {
    // A second start for the same id is ignored, which keeps the words transcribed so far.
    if (index_.contains(id)) return;
    append(builtTranscriptMessage(std::move(id), OxaTranscriptRole::player, OxaTranscriptMessageKind::reply,
                                  OxaTranscriptOrigin::voice, {}, clock_->now(), std::move(activityID),
                                  std::move(scopeID), true));
}

// Deltas for an unknown id are dropped, so beginReply or beginVoiceTranscription must come first.
// Observers hear about each delta at once; only the file write waits.
void OxaTranscriptStore::appendText(const std::string& id, std::string_view delta) {
    auto* message = find(id);
    if (!message) return;
    assign([&] { message->text.append(delta); });
    saveStreamedTextSoon();
}

void OxaTranscriptStore::saveStreamedTextSoon() {
    if (!fileURL_) return;
    if (!streamedTextSave_) {
        streamedTextSave_ = std::make_unique<QTimer>();
        streamedTextSave_->setSingleShot(true);
        // The store owns the timer, so the captured pointer cannot outlive the store.
        QObject::connect(streamedTextSave_.get(), &QTimer::timeout, [this] { save(); });
    }
    // A running timer is not restarted: deltas at 0, 100 and 200 ms share one write at about 250
    // ms. Restarting it each time would put off the write for as long as text kept arriving
    // quickly.
    if (!streamedTextSave_->isActive()) streamedTextSave_->start(streamedTextSaveInterval);
}

void OxaTranscriptStore::finishMessage(const std::string& id, bool interrupted, std::vector<std::string> followUps) {
    auto* message = find(id);
    if (!message) return;
    // Shortened before the first assignment, so observers never see the longer list.
    followUps = OxaContractLimits::first(std::move(followUps), OxaContractLimits::maxFollowUps);
    for (auto& followUp : followUps) followUp = OxaContractLimits::cut(followUp, OxaContractLimits::maxFollowUpLength);
    // Each field is an assignment of its own, so observers are called three times and see the new
    // follow-ups only in the last call.
    assign([&] { message->isStreaming = false; });
    assign([&] { message->interrupted = interrupted; });
    assign([&] { message->followUps = std::move(followUps); });
    save();
}

// Empties the text and streams again under the same id and position. The interrupted flag and
// follow-ups keep their old values until finishMessage sets them.
void OxaTranscriptStore::restartMessage(const std::string& id) {
    auto* message = find(id);
    if (!message) return;
    assign([&] { message->text.clear(); });
    assign([&] { message->isStreaming = true; });
    save();
}

// Ends the stream but keeps the text received so far, unlike restartMessage.
void OxaTranscriptStore::markInterrupted(const std::string& id) {
    auto* message = find(id);
    if (!message) return;
    assign([&] { message->interrupted = true; });
    assign([&] { message->isStreaming = false; });
    save();
}

void OxaTranscriptStore::markEligibleForActions(const std::string& id) {
    auto* message = find(id);
    // Already eligible messages return early, which spares observers and the disk a change that
    // changes nothing.
    if (!message || message->isEligibleForActions) return;
    assign([&] { message->isEligibleForActions = true; });
    save();
}

// Removes a message that never got visible text; one with text, or an unknown id, is left alone.
void OxaTranscriptStore::removeIfBlank(const std::string& id) {
    const auto found = index_.find(id);
    if (found == index_.end() || !text::isBlank(messages_[found->second].text)) return;
    const size_t position = found->second;
    assign([&] { messages_.erase(messages_.begin() + static_cast<std::ptrdiff_t>(position)); });
    // Erasing shifts everything behind it: after removing position 1 of 3, the last message moves
    // from 2 to 1 while the index still says 2.
    rebuildIndex();
    save();
}

void OxaTranscriptStore::reset(std::optional<std::string> deviceSession) {
    // Set before save so that the emptied file carries the new session; under the old one, the
    // next load for the new session would ignore it.
    if (deviceSession) deviceSession_ = std::move(*deviceSession);
    assign([&] { messages_.clear(); });
    index_.clear();
    save();
}

void OxaTranscriptStore::rebuildIndex() {
    index_.clear();
    // Because emplace keeps the first position for a repeated id, ids in messages_ must be unique
    // for the index to reach every message.
    for (size_t i = 0; i < messages_.size(); ++i) index_.emplace(messages_[i].id, i);
}

void OxaTranscriptStore::load() {
    if (!fileURL_) return;
    Document document;
    try {
        document = OxaContractCoding::decode<Document>(readWholeFile(*fileURL_));
    } catch (const std::exception&) {
        return;
    }
    // Leaves the conversation empty without touching the file, which stays until the next save
    // overwrites it.
    if (document.deviceSession != deviceSession_) return;
    // The store never writes an id twice; a file that holds one keeps its first.
    std::unordered_set<std::string> seen;
    std::vector<OxaTranscriptMessage> loaded;
    loaded.reserve(document.messages.size());
    for (auto& message : document.messages) {
        if (!seen.insert(message.id).second) continue;
        // The stream ended with the earlier run, so nothing would finish this message now. Left
        // streaming, it would stay out of tail for good.
        if (message.isStreaming) {
            message.isStreaming = false;
            message.interrupted = true;
        }
        loaded.push_back(std::move(message));
    }
    assign([&] { messages_ = std::move(loaded); });
    rebuildIndex();
}

void OxaTranscriptStore::save() {
    if (!fileURL_) return;
    // This write holds the pending streamed text too.
    if (streamedTextSave_) streamedTextSave_->stop();
    // With 250 messages, start is 50 and positions 50 to 249 are written. Only the file is
    // trimmed; messages_ and index_ stay as they are.
    const size_t start = messages_.size() > maxSavedMessages ? messages_.size() - maxSavedMessages : 0;
    Document document{deviceSession_, {messages_.begin() + static_cast<std::ptrdiff_t>(start), messages_.end()}};
    try {
        writeFileAtomically(*fileURL_, OxaContractCoding::encode(document));
    } catch (const std::exception&) {
        // The conversation goes on in memory; the next save writes it whole.
    }
}

} // namespace oxa
