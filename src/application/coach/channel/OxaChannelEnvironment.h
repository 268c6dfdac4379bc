#pragma once

#include "application/coach/channel/OxaAccessTokenProviding.h"
#include "support/OxaPlatform.h"

#include <QUrl>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace oxa {

// A request to the coach service as plain values: the transport of the coach channels turns it
// into a network request. The headers hold the bearer token: never log them.
struct OxaChannelRequest {
    QUrl url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::chrono::seconds timeout{60};
    // A session that may stay quiet for long (Live): the transport keeps the connection alive,
    // and the peer answering its keep-alive counts as hearing from the service. A text turn's
    // connection counts only the service's frames.
    bool keepsAlive = false;

    friend bool operator==(const OxaChannelRequest&, const OxaChannelRequest&) = default;
};

// Where every coach connection goes and what it reports: the service's API base URL (the base
// with its "v1" root, "http://127.0.0.1:8080/v1"), the app version, the platform and the source
// of access tokens. Built once per account context.
struct OxaChannelEnvironment {
    static constexpr std::string_view turnPath = "oxa/turn";
    static constexpr std::string_view livePath = "oxa/live";
    static constexpr std::string_view speechPath = "oxa/speech";
    static constexpr std::string_view appVersionHeader = "X-OXAPoker-App-Version";
    static constexpr std::chrono::seconds requestTimeout{60};

    QUrl apiBaseURL;
    std::string appVersion;
    OxaPlatform platform = currentOxaPlatform;
    std::shared_ptr<OxaAccessTokenProviding> tokenProvider;

    // The base with the path appended as one more path component, its scheme turned from https
    // to wss and from http to ws (compared without regard to case; ws and wss stay). Throws
    // OxaChannelError invalidEndpoint for any other or a missing scheme, or an invalid URL,
    // before anything connects.
    QUrl webSocketURL(std::string_view path) const;
    // The WebSocket URL of the path with the 60-second time-out, "Authorization" ("Bearer " +
    // the token) and the app version header. Throws like webSocketURL.
    OxaChannelRequest webSocketRequest(std::string_view path, std::string_view accessToken) const;
    // The base with the path appended, its scheme unchanged, with the same time-out and headers;
    // the caller sets the method and the body.
    OxaChannelRequest httpRequest(std::string_view path, std::string_view accessToken) const;
};

// The app version every coach request reports: the short version trimmed of white space and
// line breaks, "0" when there is none or nothing is left.
namespace OxaAppVersion {
std::string current(std::optional<std::string_view> shortVersion);
// This build's short version.
std::string current();
} // namespace OxaAppVersion

// The default folder of the coach's data files: "OXAPoker/oxa" in the user's data folder
// ($XDG_DATA_HOME, by default ~/.local/share), created with its parents. Throws FileError when
// it cannot be had.
namespace OxaSupportDirectory {
std::filesystem::path url();
} // namespace OxaSupportDirectory

} // namespace oxa
