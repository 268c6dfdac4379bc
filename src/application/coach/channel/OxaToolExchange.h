#pragma once

#include "support/OxaJSONValue.h"
#include "application/coach/contract/OxaManifest.h"
#include "application/coach/channel/OxaOperationJournal.h"
#include "application/coach/channel/OxaTurnClientMessage.h"
#include "application/coach/channel/OxaTurnServerMessage.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <string>
#include <variant>

namespace oxa {

struct OxaToolReadResult {
    struct Ok {
        OxaJSONValue value;
        friend bool operator==(const Ok&, const Ok&) = default;
    };
    struct Failed {
        std::string reason;
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    std::variant<Ok, Failed> value;

    static OxaToolReadResult ok(OxaJSONValue value) { return {Ok{std::move(value)}}; }
    static OxaToolReadResult failed(std::string reason) { return {Failed{std::move(reason)}}; }
    friend bool operator==(const OxaToolReadResult&, const OxaToolReadResult&) = default;
};

struct OxaCommandResult {
    struct Completed {
        std::optional<OxaJSONValue> value;
        friend bool operator==(const Completed&, const Completed&) = default;
    };
    struct Failed {
        std::string reason;
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    std::variant<Completed, Failed> value;

    static OxaCommandResult completed(std::optional<OxaJSONValue> value = std::nullopt) {
        return {Completed{std::move(value)}};
    }
    static OxaCommandResult failed(std::string reason) { return {Failed{std::move(reason)}}; }
    friend bool operator==(const OxaCommandResult&, const OxaCommandResult&) = default;
};

// The answer to one tool request: a tool result for a read or a command, an outcome for an
// outcome query.
struct OxaToolReply {
    std::variant<OxaToolResultMessage, OxaOutcomeMessage> value;

    // The reply as a client message, ready to send.
    OxaTurnClientMessage clientMessage() const;
    friend bool operator==(const OxaToolReply&, const OxaToolReply&) = default;
};

// What reads the app's data and runs its commands for the coach. Neither operation fails:
// every problem comes back as `failed`. Main thread.
class OxaToolServer {
public:
    virtual ~OxaToolServer() = default;
    virtual QCoro::Task<OxaToolReadResult> read(std::string name, OxaJSONValue::Object arguments) = 0;
    virtual QCoro::Task<OxaCommandResult> perform(std::string name, OxaJSONValue::Object arguments,
                                                  std::string operationID) = 0;
};

class OxaManifestProviding {
public:
    virtual ~OxaManifestProviding() = default;
    virtual OxaManifest manifest() const = 0;
};

// Turns each tool request of the coach service into the one reply it expects: reads through the
// tool server, runs commands through it with the journal saying "running" until the final state
// is recorded (always before the reply is returned), and answers outcome queries from the
// journal. Shared by both coach channels; main thread.
class OxaToolExchange : public std::enable_shared_from_this<OxaToolExchange> {
public:
    static constexpr const char* missingOperationIDError = "Command request carried no operation id.";

    OxaToolExchange(std::shared_ptr<OxaToolServer> toolServer, std::shared_ptr<OxaOperationJournal> journal,
                    std::shared_ptr<const OxaManifestProviding> manifestProvider);

    // Told whether any command is running, after each start and end.
    std::function<void(bool)> onActingChanged;

    const std::shared_ptr<OxaOperationJournal>& journal() const { return journal_; }
    const std::shared_ptr<const OxaManifestProviding>& manifestProvider() const { return manifestProvider_; }
    int activeCommands() const { return activeCommands_; }

    // Never fails.
    QCoro::Task<OxaToolReply> handle(OxaToolRequestMessage request);
    // The current manifest with its hash. Throws JsonEncodingError when the manifest cannot be
    // turned into a JSON value.
    OxaManifestMessage manifestMessage() const;

private:
    void actingChanged(int delta);

    std::shared_ptr<OxaToolServer> toolServer_;
    std::shared_ptr<OxaOperationJournal> journal_;
    std::shared_ptr<const OxaManifestProviding> manifestProvider_;
    int activeCommands_ = 0;
};

} // namespace oxa
