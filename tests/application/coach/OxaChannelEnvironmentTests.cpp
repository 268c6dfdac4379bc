/*
 * Checks how channel addresses, request headers and player notices are built, comparing each
 * result with a literal expected value. The environment tests share one builder, so only the base
 * address varies from case to case. The presenter tests first turn a raw code text into its enum
 * value and then hand it, with its retry flag and minimum version, to the presenter, whose whole
 * notice is compared. Because the wording is compared literally, a change to a player's text has
 * to be made in these tables too.
 */
#include "application/coach/channel/OxaChannelEnvironment.h"
#include "application/coach/contract/OxaChannelError.h"
#include "application/coach/live/OxaChannelErrorPresenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa {
namespace {

// The version given here is the one the header test expects back, so the two change together.
OxaChannelEnvironment channelEnvironment(const char* base) {
    return OxaChannelEnvironment{QUrl(QString::fromUtf8(base)), "1.4.2", OxaPlatform::linux, nullptr};
}

// The secure and plain web schemes map to their WebSocket twins, and a base that already has a
// WebSocket scheme keeps it. A base without a scheme, such as a bare host and path, is refused
// rather than completed.
TEST(OxaChannelEnvironment, BuildsWebSocketURLsFromTheAPIBase) {
    const struct {
        const char* base;
        const char* url; // nullptr: invalidEndpoint
    } cases[] = {
        {"http://127.0.0.1:8123/v1", "ws://127.0.0.1:8123/v1/oxa/turn"},
        {"http://127.0.0.1:8123/v1/", "ws://127.0.0.1:8123/v1/oxa/turn"},
        {"https://api.oxapoker.com/api", "wss://api.oxapoker.com/api/oxa/turn"},
        {"HTTP://127.0.0.1:8123/v1", "ws://127.0.0.1:8123/v1/oxa/turn"},
        {"wss://api.oxapoker.com/v1", "wss://api.oxapoker.com/v1/oxa/turn"},
        {"ws://127.0.0.1/v1", "ws://127.0.0.1/v1/oxa/turn"},
        {"https://api.oxapoker.com/v1?region=eu", "wss://api.oxapoker.com/v1/oxa/turn?region=eu"},
        {"https://api.oxapoker.com", "wss://api.oxapoker.com/oxa/turn"},
        {"ftp://api.oxapoker.com/v1", nullptr},
        {"api.oxapoker.com/v1", nullptr},
        {"", nullptr},
    };
    // The turn path goes after the base path and before any query: a base ending in /v1?region=eu
    // gives /v1/oxa/turn?region=eu. A base ending in /v1/ gives the same address as one ending in
    // /v1, so the joining slash is never doubled.
    for (const auto& c : cases) {
        if (c.url) {
            // The left side is a std::string, so this compares the characters and not the two
            // pointers.
            EXPECT_EQ(channelEnvironment(c.base).webSocketURL(OxaChannelEnvironment::turnPath).toString().toStdString(), c.url)
                << c.base;
            continue;
        }
        // A plain try block, not EXPECT_THROW, because the value of the error is compared and not
        // only its type.
        try {
            channelEnvironment(c.base).webSocketURL(OxaChannelEnvironment::turnPath);
            // Reached only when no error was thrown. The failure is not fatal, so the remaining
            // bases are still tried.
            ADD_FAILURE() << c.base << " gave a URL";
        } catch (const OxaChannelError& error) {
            EXPECT_EQ(error, OxaChannelError(OxaChannelError::InvalidEndpoint{})) << c.base;
        }
    }
}

TEST(OxaChannelEnvironment, StampsEveryRequestWithTheTokenTheVersionAndTheTimeOut) {
    const OxaChannelEnvironment env = channelEnvironment("http://127.0.0.1:8123/v1");
    // Vectors compare in order, so the authorization header has to come first in the request as
    // well.
    const std::vector<std::pair<std::string, std::string>> headers{{"Authorization", "Bearer tok-1"},
                                                                   {"X-OXAPoker-App-Version", "1.4.2"}};
    // The same http base serves both kinds of request: this one switches the scheme to ws, while
    // the speech request below keeps http. Headers and time limit are the same for both.
    const OxaChannelRequest live = env.webSocketRequest(OxaChannelEnvironment::livePath, "tok-1");
    EXPECT_EQ(live.url.toString().toStdString(), "ws://127.0.0.1:8123/v1/oxa/live");
    EXPECT_EQ(live.headers, headers);
    EXPECT_EQ(live.timeout, std::chrono::seconds(60));
    const OxaChannelRequest speech = env.httpRequest(OxaChannelEnvironment::speechPath, "tok-1");
    EXPECT_EQ(speech.url.toString().toStdString(), "http://127.0.0.1:8123/v1/oxa/speech") << "the scheme stays";
    EXPECT_EQ(speech.headers, headers);
    EXPECT_EQ(speech.timeout, std::chrono::seconds(60));
}

// An absent version, an empty one and one of white space alone all give "0", so the version header
// always has a value to carry.
TEST(OxaAppVersion, IsTheShortVersionTrimmedOrZero) {
    const std::vector<std::pair<std::optional<std::string_view>, std::string>> cases{
        {"1.4.2", "1.4.2"}, {"  1.4.2 \n", "1.4.2"}, {"", "0"}, {" \n", "0"}, {std::nullopt, "0"}};
    for (const auto& [shortVersion, reported] : cases) EXPECT_EQ(OxaAppVersion::current(shortVersion), reported);
    // Without an argument the version is not known to this test, so it can only require that the
    // text is not empty.
    EXPECT_FALSE(OxaAppVersion::current().empty());
}

TEST(OxaChannelErrorPresenter, GivesEachServiceErrorItsNotice) {
    using A = OxaRecoveryAction;
    // These four texts appear in several rows. The last two share a title and differ by the retry
    // flag: a retryable error asks the player to try again, any other to check for updates first.
    const std::string update = "Update OXAPoker to keep using OXA";
    const std::string couldNot = "OXA couldn’t answer";
    const std::string tryAgain = "Something went wrong on the way to OXA. Try again; if it keeps happening, check for updates.";
    const std::string checkFirst = "Something went wrong on the way to OXA. Check for updates, then try again.";
    const struct {
        const char* code;
        // The flag does not decide every notice: upgrade_required with true still asks for an
        // update, since the same version would be turned away again.
        bool retryable;
        // An empty version counts as an absent one. With "3.2" the message names 3.2 or newer,
        // while "" and nullopt both give the wording without a number.
        std::optional<std::string> minimumVersion;
        OxaPlayerNotice notice;
    } cases[] = {
        {"contract_version", false, std::nullopt,
         {update, "This version of OXAPoker no longer matches the OXA service. Check for updates and install the latest release.", A::update}},
        {"upgrade_required", false, "3.2",
         {update, "OXA needs OXAPoker 3.2 or newer. Check for updates and install the latest release.", A::update}},
        {"upgrade_required", false, "",
         {update, "OXA needs a newer OXAPoker. Check for updates and install the latest release.", A::update}},
        {"upgrade_required", true, std::nullopt,
         {update, "OXA needs a newer OXAPoker. Check for updates and install the latest release.", A::update}},
        {"unauthenticated", false, std::nullopt,
         {"Sign in to continue", "Your session ended. Sign in again and OXA picks up where you left off.", A::signIn}},
        {"scope_ended", true, std::nullopt,
         {"That conversation ended", "The context changed while OXA was working. Send your message again and OXA answers from the current screen.", A::retry}},
        {"provider_unavailable", true, std::nullopt,
         {"OXA is temporarily unavailable", "The service did not answer. Try again in a moment; your message is still here.", A::retry}},
        {"cancelled", false, std::nullopt, {"Stopped", "OXA stopped. Ask again whenever you like.", A::none}},
        {"manifest_invalid", true, std::nullopt, {couldNot, tryAgain, A::retry}},
        {"manifest_invalid", false, std::nullopt, {couldNot, checkFirst, A::update}},
        {"snapshot_invalid", true, std::nullopt, {couldNot, tryAgain, A::retry}},
        {"snapshot_invalid", false, std::nullopt, {couldNot, checkFirst, A::update}},
        {"message_invalid", true, std::nullopt, {couldNot, tryAgain, A::retry}},
        {"message_invalid", false, std::nullopt, {couldNot, checkFirst, A::update}},
        {"internal", true, std::nullopt, {couldNot, tryAgain, A::retry}},
        {"internal", false, std::nullopt, {couldNot, checkFirst, A::update}},
        // The two codes the table leaves out read like the others on the way to OXA.
        {"text_cap_reached", true, std::nullopt, {couldNot, tryAgain, A::retry}},
        {"text_cap_reached", false, std::nullopt, {couldNot, checkFirst, A::update}},
        {"scope_refused", true, std::nullopt, {couldNot, tryAgain, A::retry}},
        {"scope_refused", false, std::nullopt, {couldNot, checkFirst, A::update}},
    };
    for (const auto& c : cases) {
        // The table holds wire texts, so each row also checks that the text is known to the
        // parser.
        const auto code = oxaErrorCodeFromRaw(c.code);
        // Fatal on purpose: the next statement dereferences the optional, which must not be empty
        // there.
        ASSERT_TRUE(code) << c.code;
        // Title, message and recovery action are compared together, so a right text with a wrong
        // action still fails.
        EXPECT_EQ(OxaChannelErrorPresenter::notice(*code, c.retryable, c.minimumVersion), c.notice)
            << c.code << (c.retryable ? " retryable" : "");
    }
}

TEST(OxaChannelErrorPresenter, TellsThePlayerWhyLiveDidNotStartOrEnded) {
    using F = OxaLiveAudioFailure;
    using A = OxaRecoveryAction;
    EXPECT_EQ(OxaChannelErrorPresenter::connectionLost(),
              (OxaPlayerNotice{"Connection lost",
                               "OXAPoker lost its connection while OXA was answering. Check your network and send the "
                               "message again.",
                               A::retry}));
    const std::string didNotConnect = "Live didn’t connect";
    // Kept in a variable because two ways lead to it: the general notice without a cause, and the
    // start failure for connectionLost in the table below.
    const OxaPlayerNotice liveDidNotConnect{
        didNotConnect, "OXA couldn’t open a live conversation. You can keep typing, or try Live again from the OXA pill.",
        A::retry};
    EXPECT_EQ(OxaChannelErrorPresenter::liveDidNotConnect(), liveDidNotConnect);

    // The action is none, unlike the retry of the other start failures, because access has to be
    // granted in the system settings before another attempt can succeed.
    const OxaPlayerNotice linuxMicrophone{
        "Microphone access needed",
        "Live needs the microphone. Open System Settings and allow microphone access, then choose Live again.", A::none};
    const struct {
        F failure;
        OxaPlayerNotice notice;
        // The message for a conversation that was already running. It is nullopt for a denied
        // permission, which has a notice at the start but no text for the end.
        std::optional<std::string> ended;
    } cases[] = {
        {F::connectionLost, liveDidNotConnect,
         "Live ended because the audio connection dropped. Choose Live in the OXA pill to start again."},
        {F::microphonePermissionDenied, linuxMicrophone, std::nullopt},
        {F::microphoneUnavailable,
         {didNotConnect, "The selected microphone isn’t available. Choose a microphone in Settings, then try Live again.",
          A::retry},
         "Live ended because the selected microphone isn’t available. Choose a microphone in Settings, then start Live "
         "again."},
        {F::microphoneDisconnected,
         {didNotConnect, "The microphone disconnected. Check it in Settings, then try Live again.", A::retry},
         "Live ended because the microphone disconnected. Check it in Settings, then start Live again."},
        {F::microphoneChanged,
         {didNotConnect, "The microphone changed while Live was connecting. Choose Live in the OXA pill to start again.",
          A::retry},
         "Live stopped because the microphone changed. Choose Live in the OXA pill to start again with it."},
    };
    // Each failure is asked for twice, once as a failed start and once as an end. Only the start
    // takes the platform, since the permission text depends on it.
    for (const auto& c : cases) {
        EXPECT_EQ(OxaChannelErrorPresenter::liveStartFailure(c.failure, OxaPlatform::linux), c.notice)
            << rawValue(c.failure);
        EXPECT_EQ(OxaChannelErrorPresenter::liveEndedMessage(c.failure), c.ended) << rawValue(c.failure);
    }

    const std::vector<std::pair<OxaPlatform, std::string>> microphone{
        {OxaPlatform::linux,
         "Live needs the microphone. Open System Settings and allow microphone access, then choose Live again."},
        {OxaPlatform::macos,
         "Live needs the microphone. Open System Settings, allow OXAPoker under Microphone, then choose Live again."},
        {OxaPlatform::windows,
         "Live needs the microphone. Open Windows Settings, allow desktop apps to use the microphone under Privacy & "
         "security > Microphone, then choose Live again."},
    };
    // The title and the action stay the same on every platform; only the directions to the setting
    // differ.
    for (const auto& [platform, message] : microphone)
        EXPECT_EQ(OxaChannelErrorPresenter::microphoneAccess(platform),
                  (OxaPlayerNotice{"Microphone access needed", message, A::none}))
            << rawValue(platform);
}

TEST(OxaLiveAudioFailure, ReadsOnlyItsExactCaseNames) {
    EXPECT_EQ(oxaLiveAudioFailureFromRaw("microphoneChanged"), OxaLiveAudioFailure::microphoneChanged);
    // A snake case spelling, a capital first letter and an empty text are all refused, so matching
    // is exact and depends on case.
    for (const char* other : {"microphone_changed", "MicrophoneChanged", ""})
        EXPECT_EQ(oxaLiveAudioFailureFromRaw(other), std::nullopt) << other;
    EXPECT_EQ(Json(OxaLiveAudioFailure::connectionLost), Json("connectionLost"));
    // The two readers report an unknown name differently: the raw one returns nullopt, while
    // decoding from JSON throws.
    EXPECT_THROW(Json("lost").get<OxaLiveAudioFailure>(), JsonDecodingError);
}

} // namespace
} // namespace oxa
