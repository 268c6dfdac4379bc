/*
 * Supplies the collaborators a turn client pulls from and reports to, so that tests can run the
 * real client against the local service and read afterwards what happened. The client asks the
 * token source before connecting, the tool server when a tool request comes in, and the sleeper
 * when it has to wait; the delegate hears of messages, resubmissions and the end. Each recorder
 * appends to plain vectors in call order without a lock, so calls and reads must stay on one
 * thread. Records pile up over several turns until a test clears them.
 */
#pragma once

// What the turn channel's tests against the local service share: a token source over the
// service's own sign-in, a delegate and a sleeper that record, a tool server that answers from
// a table, a fixed manifest, and turn messages.

#include "application/coach/contract/OxaChannelError.h"
#include "application/coach/channel/OxaTurnStreamClient.h"
#include "infrastructure/coach/OxaURLSessionWebSocketTransport.h"
#include "infrastructure/service/ServiceTestFixture.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>
#include <string>
#include <vector>

namespace oxa::testing {

// The session's access token; a refresh goes through the service's "auth/refresh", or, with
// `refreshGives` set, gives that token instead.
class ServiceTokenProvider final : public OxaAccessTokenProviding {
public:
    // Empty means signed out: accessToken() then throws instead of giving a token.
    std::string access;
    std::string refresh;
    // Not owned. It must be set, and outlive this object, before a refresh that does not use
    // `refreshGives`.
    APIClient* client = nullptr;
    // While this is set, a refresh leaves `access` and `refresh` as they were and contacts nobody.
    std::optional<std::string> refreshGives;
    int refreshes = 0;

    // The co_return makes this a coroutine, so the throw surfaces where the task is awaited and
    // not at the call.
    QCoro::Task<std::string> accessToken() override {
        if (access.empty()) throw OxaChannelError::notSignedIn();
        co_return std::string(access);
    }
    QCoro::Task<std::string> refreshedAccessToken() override {
        // Counted before the work starts, so a refresh that fails counts too.
        ++refreshes;
        if (refreshGives) co_return std::string(*refreshGives);
        const std::string body = client->encoder().encode(RefreshBody{refresh, "Linux"});
        const IssuedTokens tokens = co_await client->sendDecoding<IssuedTokens>("auth/refresh", "POST", body, false, false);
        // Both tokens are replaced together, and only once the answer has been decoded; if the
        // request throws, the old pair stays.
        access = tokens.accessToken;
        refresh = tokens.refreshToken;
        co_return std::string(access);
    }
};

class RecordingTurnDelegate final : public OxaTurnStreamDelegate {
public:
    std::vector<OxaTurnServerMessage> received;
    std::vector<std::pair<std::string, int>> resubmits;
    std::vector<std::pair<std::string, OxaTurnCompletion>> finished;
    // Optional hook through which a test acts on the client, for example cancels it, from inside
    // the delegate call.
    std::function<void(OxaTurnStreamClient&, const OxaTurnServerMessage&)> onReceive;

    void turnStreamDidReceive(OxaTurnStreamClient& client, const OxaTurnServerMessage& message) override {
        // Recorded before the hook runs, so the message that triggers an action is already in the
        // list.
        received.push_back(message);
        if (onReceive) onReceive(client, message);
    }
    void turnStreamWillResubmit(OxaTurnStreamClient&, const std::string& turnID, int attempt) override {
        resubmits.emplace_back(turnID, attempt);
    }
    void turnStreamDidFinish(OxaTurnStreamClient&, const std::string& turnID, const OxaTurnCompletion& completion) override {
        finished.emplace_back(turnID, completion);
    }

    // Copies out the messages of one type in order of arrival and skips the rest. An index into
    // the result therefore counts that type over all turns since `received` was last cleared.
    template <class Record>
    std::vector<Record> receivedOf() const {
        std::vector<Record> records;
        for (const auto& message : received)
            if (const auto* record = message.as<Record>()) records.push_back(*record);
        return records;
    }
};

// Records each sleep and sleeps `scale` of it for real.
class RecordingSleeper final : public OxaSleeping {
public:
    std::vector<double> requests;
    // At 0.05 a requested 0.4 s takes 20 ms. Tests that measure elapsed time set it to 1.
    double scale = 0.05;
    QCoro::Task<void> sleep(double seconds, OxaCancellation cancellation) override {
        // Notes the unscaled value, and does so before waiting, so a sleep that is cancelled still
        // shows up.
        requests.push_back(seconds);
        co_await OxaTaskSleeper().sleep(seconds * scale, cancellation);
    }
};

// Gives one fixed answer whatever the name or arguments, and logs calls as "read name" or "perform
// name operationID" so that a test can compare the whole sequence at once.
class TableToolServer final : public OxaToolServer {
public:
    std::vector<std::string> calls;
    QCoro::Task<OxaToolReadResult> read(std::string name, OxaJSONValue::Object) override {
        calls.push_back("read " + name);
        co_return OxaToolReadResult::ok(OxaJSONValue::object({{"hands", 1240}, {"vpip", 24.5}}));
    }
    QCoro::Task<OxaCommandResult> perform(std::string name, OxaJSONValue::Object, std::string operationID) override {
        calls.push_back("perform " + name + " " + operationID);
        co_return OxaCommandResult::completed();
    }
};

// A manifest whose canonical text exercises ordering and escapes, so that the service's own
// writer must agree byte for byte.
class TestManifest final : public OxaManifestProviding {
public:
    OxaManifest manifest() const override {
        OxaManifest manifest{OxaPlatform::linux, "1.4.0", {}};
        manifest.commands.push_back(OxaManifestCommand{
            "open_drill", "Open a drill / \"quoted\"\ttabbed é",
            OxaJSONValue::object({{"type", "object"},
                                  {"properties", OxaJSONValue::object({{"zeta", OxaJSONValue::object({{"maximum", 100}})},
                                                                       {"Alpha", OxaJSONValue::object({{"minimum", -3}})},
                                                                       {"émoji", "😀"}})},
                                  {"required", OxaJSONValue::array({"zeta"})}}),
            OxaCommandScopeKind::activity, OxaCommandPolicy::oxaAllowed});
        manifest.commands.push_back(OxaManifestCommand{"sign_out", "Sign out.", OxaJSONValue::object({}),
                                                       OxaCommandScopeKind::none, OxaCommandPolicy::oxaHighlightOnly});
        return manifest;
    }
};

// The hash is computed from the same TestManifest the tests hand to the tool exchange, so the two
// must change together. The device session is the same for every turn, which lets the service
// resume a scope.
inline OxaTurnMessage turnTestMessage(const std::string& turnID) {
    return OxaTurnMessage(turnID, "device-session-1", OxaPlatform::linux, "1.4.0",
                          OxaManifestHash::compute(TestManifest().manifest()), std::nullopt,
                          OxaScreenSnapshot(1, 1, OxaSnapshotRoute{}, std::nullopt, std::nullopt, {}, {},
                                            OxaSnapshotFacts(OxaFactsKind::dashboardHome, {}),
                                            OxaParticipationState::listen),
                          {}, OxaTurnInput(OxaTurnKind::playerText, "Why did I lose?"), std::nullopt, std::nullopt,
                          false);
}

// Text that is not a JSON object gives an empty object without any error, so a typing slip in a
// script step shows up only in how the service behaves.
inline QJsonObject jsonFrame(const char* text) { return QJsonDocument::fromJson(text).object(); }

// The app's frames of that "type" on the local service's live channel, as it received them.
inline std::vector<QJsonObject> liveFramesFromApp(const DevServiceProcess& service, const char* type) {
    std::vector<QJsonObject> found;
    for (const QJsonValue& value : service.control("GET", "/_control/live/frames").value("frames").toArray()) {
        const QJsonObject frame = value.toObject();
        const QJsonObject body = QJsonDocument::fromJson(frame.value("text").toString().toUtf8()).object();
        // "in" is seen from the service, so it means sent by the app. The frame's text is itself
        // JSON and was parsed a second time above; text that does not parse has an empty type.
        if (frame.value("direction").toString() == "in" && body.value("type").toString() == QLatin1String(type))
            found.push_back(body);
    }
    return found;
}

} // namespace oxa::testing
