#pragma once

#include "application/coach/channel/OxaTranscriptEntry.h"
#include "application/coach/contract/OxaTranscriptTone.h"
#include "support/Clock.h"
#include "support/Date.h"
#include "support/Json.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

class QTimer;

namespace oxa {

enum class OxaTranscriptMessageKind { reply, notice, authored };
enum class OxaTranscriptOrigin { typed, voice, app };
enum class OxaTranscriptResetReason { heroChanged, memoryCleared, signedOut, deviceSessionRotated };
std::string_view rawValue(OxaTranscriptMessageKind kind);
std::string_view rawValue(OxaTranscriptOrigin origin);
std::string_view rawValue(OxaTranscriptResetReason reason);
void to_json(Json& json, const OxaTranscriptMessageKind& kind);
void from_json(const Json& json, OxaTranscriptMessageKind& kind);
void to_json(Json& json, const OxaTranscriptOrigin& origin);
void from_json(const Json& json, OxaTranscriptOrigin& origin);

// One message of the coach conversation.
struct OxaTranscriptMessage {
    std::string id;
    OxaTranscriptRole role = OxaTranscriptRole::player;
    std::string text;
    Date at;
    std::optional<std::string> activityID;
    std::optional<std::string> scopeID;
    std::optional<std::string> elementID;
    bool interrupted = false;
    std::vector<std::string> followUps;
    bool isStreaming = false;
    bool isEligibleForActions = false;
    OxaTranscriptMessageKind kind = OxaTranscriptMessageKind::reply;
    OxaTranscriptOrigin origin = OxaTranscriptOrigin::typed;
    std::optional<std::string> dedupeKey;
    std::optional<OxaTranscriptTone> tone;

    friend bool operator==(const OxaTranscriptMessage&, const OxaTranscriptMessage&) = default;
};
void to_json(Json& json, const OxaTranscriptMessage& message);
void from_json(const Json& json, OxaTranscriptMessage& message);

// How a view selects its part of the conversation.
struct OxaTranscriptFilter {
    struct Activity {
        std::string id;
        friend bool operator==(const Activity&, const Activity&) = default;
    };
    struct Element {
        std::string id;
        friend bool operator==(const Element&, const Element&) = default;
    };
    struct Global {
        friend bool operator==(const Global&, const Global&) = default;
    };
    struct All {
        friend bool operator==(const All&, const All&) = default;
    };
    std::variant<Activity, Element, Global, All> value;

    bool matches(const OxaTranscriptMessage& message) const;
    friend bool operator==(const OxaTranscriptFilter&, const OxaTranscriptFilter&) = default;
};

// The conversation of one account and device session, oldest first. Kept in "transcript.json"
// (the contract's coding, the last 200 messages) and rewritten atomically after each change,
// except that streamed text (`appendText`) is saved at most once per 250 ms, by a timer of the
// event loop: a whole-file write per delta costs the GUI thread more than a streaming reply
// allows. Every other change, and the store's destruction, writes what is pending at once; a reply
// cut off by a crash comes back interrupted all the same. The list in memory is not bounded. A file of another device session, or one that does not
// read, gives an empty conversation that the next save replaces; a message found still
// streaming when loaded comes back finished and interrupted. File failures are swallowed.
// Observers hear `onWillChange` right before and `onChange` right after every assignment of the
// list. Main thread only.
class OxaTranscriptStore {
public:
    static constexpr size_t maxSavedMessages = 200;
    static constexpr const char* fileName = "transcript.json";

    struct Document {
        std::string deviceSession;
        std::vector<OxaTranscriptMessage> messages;
    };

    static constexpr std::chrono::milliseconds streamedTextSaveInterval{250};

    OxaTranscriptStore(std::optional<std::filesystem::path> fileURL, std::string deviceSession,
                       std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>());
    // "transcript.json" in the coach's data folder, or no file when that folder cannot be had.
    explicit OxaTranscriptStore(std::string deviceSession);
    // Writes streamed text not saved yet.
    ~OxaTranscriptStore();
    OxaTranscriptStore(const OxaTranscriptStore&) = delete;
    OxaTranscriptStore& operator=(const OxaTranscriptStore&) = delete;

    std::function<void()> onWillChange;
    std::function<void()> onChange;

    const std::vector<OxaTranscriptMessage>& messages() const { return messages_; }
    std::vector<OxaTranscriptMessage> messages(const OxaTranscriptFilter& filter) const;
    const OxaTranscriptMessage* message(const std::string& id) const;
    const OxaTranscriptMessage* lastCoachMessage() const;
    // The last `limit` finished messages with text, as the entries a turn carries.
    std::vector<OxaTranscriptEntry> tail(size_t limit) const;
    const std::optional<std::filesystem::path>& fileURL() const { return fileURL_; }
    const std::string& deviceSession() const { return deviceSession_; }

    static bool isFinishedCoachReply(const OxaTranscriptMessage& message);
    static bool offersActions(const OxaTranscriptMessage& message);
    static OxaTranscriptEntry transcriptEntry(const OxaTranscriptMessage& message);

    // A message with a dedupe key already held returns the held one unchanged; one whose id is
    // held replaces it in place; any other is appended. Saves on a change.
    OxaTranscriptMessage append(OxaTranscriptMessage message);
    OxaTranscriptMessage appendPlayerMessage(std::string text, OxaTranscriptOrigin origin,
                                             std::optional<std::string> activityID,
                                             std::optional<std::string> scopeID,
                                             std::optional<std::string> elementID, std::string id);
    OxaTranscriptMessage appendNotice(std::string text, std::optional<std::string> activityID,
                                      std::optional<std::string> scopeID);
    OxaTranscriptMessage appendAuthored(std::string text, std::string dedupeKey, std::optional<OxaTranscriptTone> tone,
                                        std::optional<std::string> activityID, std::optional<std::string> scopeID);
    void beginReply(std::string id, std::optional<std::string> activityID, std::optional<std::string> scopeID,
                    std::optional<std::string> elementID, OxaTranscriptOrigin origin);
    void beginVoiceTranscription(std::string id, std::optional<std::string> activityID,
                                 std::optional<std::string> scopeID);

    void appendText(const std::string& id, std::string_view delta);
    // At most 3 follow-ups of at most 80 characters are kept.
    void finishMessage(const std::string& id, bool interrupted, std::vector<std::string> followUps);
    void restartMessage(const std::string& id);
    void markInterrupted(const std::string& id);
    void markEligibleForActions(const std::string& id);
    void removeIfBlank(const std::string& id);
    // Empties the conversation (and moves it to another device session when one is given).
    void reset(std::optional<std::string> deviceSession = std::nullopt);

private:
    template <class Change>
    void assign(Change&& change);
    OxaTranscriptMessage* find(const std::string& id);
    void rebuildIndex();
    void load();
    void save();
    void saveStreamedTextSoon();

    std::optional<std::filesystem::path> fileURL_;
    std::string deviceSession_;
    std::shared_ptr<const Clock> clock_;
    std::vector<OxaTranscriptMessage> messages_;
    std::unordered_map<std::string, size_t> index_;
    std::unique_ptr<QTimer> streamedTextSave_;
};

void to_json(Json& json, const OxaTranscriptStore::Document& document);
void from_json(const Json& json, OxaTranscriptStore::Document& document);

} // namespace oxa
