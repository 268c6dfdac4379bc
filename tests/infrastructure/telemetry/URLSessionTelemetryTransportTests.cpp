/*
 * Checks how queued events become the JSON body of a batch and turn back into queued events, and
 * how the transport treats a batch that lacks a token. One sample event feeds these tests, varied
 * by its request identifier or its name. No service is started: the encoding tests stay in memory,
 * and the transport test uses a local address.
 */
#include "application/leakanalysis/TaskRunner.h"
#include "infrastructure/telemetry/TelemetryWireEvent.h"
#include "infrastructure/telemetry/URLSessionTelemetryTransport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// All values are fixed so that the expected JSON can be written out, and the payload has one entry
// of each scalar kind used here: string, integer, number and boolean.
QueuedTelemetryEvent sampleEvent(std::optional<std::string> requestID) {
    return {*Uuid::parse("6F9619FF-8B86-D011-B42D-00C04FC964FF"),
            2,
            TelemetryEventScope::authenticated,
            "user-1",
            TelemetryEventName::importScanFailed,
            Date{86400.5},
            {"INSTALL-1", "SESSION-1", "1.4.2", "318"},
            std::move(requestID),
            {{"source", TelemetryScalar::string("directory")},
             {"count", TelemetryScalar::integer(3)},
             {"ratio", TelemetryScalar::number(0.5)},
             {"flag", TelemetryScalar::boolean(true)}}};
}

TEST(TelemetryWireEvent, CarriesTheQueuedEventInSnakeCase) {
    const auto body = json::parse(URLSessionTelemetryTransport::encodeBody({sampleEvent("REQ-1"), sampleEvent({})}));
    ASSERT_EQ(body.size(), 1u);
    ASSERT_EQ(body["events"].size(), 2u);
    // The date 86400.5 is one day and half a second after the start of 2001, hence
    // 2001-01-02T00:00:00.500Z.
    EXPECT_EQ(body["events"][0], json::parse(R"({
        "client_event_id": "6F9619FF-8B86-D011-B42D-00C04FC964FF", "schema_version": 2,
        "event_name": "import_scan_failed", "occurred_at": "2001-01-02T00:00:00.500Z",
        "installation_id": "INSTALL-1", "app_session_id": "SESSION-1", "app_version": "1.4.2", "app_build": "318",
        "request_id": "REQ-1",
        "payload": {"source": "directory", "count": 3, "ratio": 0.5, "flag": true}})"));
    // A missing request identifier leaves the key out instead of writing null, and an empty batch
    // still has its "events" array.
    EXPECT_FALSE(body["events"][1].contains("request_id"));
    EXPECT_EQ(json::parse(URLSessionTelemetryTransport::encodeBody({})), json::parse(R"({"events": []})"));
}

TEST(TelemetryWireEvent, TurnsBackIntoAQueuedEventByTheCataloguesScope) {
    const TelemetryWireEvent wire(sampleEvent("REQ-1"));
    // The account is handed in by the caller on the way back.
    EXPECT_EQ(wire.queuedEvent("user-1"), sampleEvent("REQ-1"));
    auto publicEvent = sampleEvent({});
    // Only the name changes; the sample keeps its authenticated scope and "user-1". The result is
    // public and has no account, so the name decides both.
    publicEvent.eventName = TelemetryEventName::appOpened;
    EXPECT_EQ(TelemetryWireEvent(publicEvent).queuedEvent("user-1")->accountID, std::nullopt);
    EXPECT_EQ(TelemetryWireEvent(publicEvent).queuedEvent("user-1")->scope, TelemetryEventScope::publicScope);
    auto unknown = wire;
    unknown.eventName = "app_exploded";
    // A name outside the catalogue gives no event.
    EXPECT_FALSE(unknown.queuedEvent("user-1"));
}

TEST(URLSessionTelemetryTransport, AnAuthenticatedBatchWithoutATokenIsRefusedWithoutSending) {
    // Nothing listens on port 9 of this machine: a request would come back unanswered.
    URLSessionTelemetryTransport transport(QUrl("http://127.0.0.1:9/v1/"));
    for (const std::optional<std::string>& token : {std::optional<std::string>(), std::optional<std::string>("")})
        EXPECT_EQ(testing::runTask(transport.send({sampleEvent({})}, TelemetryEventScope::authenticated, token)),
                  TelemetryHTTPResult::answered(401));
    // This is the counterpart: a public batch needs no token, so it is really tried and comes back
    // unanswered. That shows the 401 above was made without the network.
    EXPECT_EQ(testing::runTask(transport.send({sampleEvent({})}, TelemetryEventScope::publicScope, std::nullopt)),
              TelemetryHTTPResult::unanswered());
}

} // namespace
} // namespace oxa
