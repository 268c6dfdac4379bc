/*
 * Checks how API addresses are chosen and built, by calling the functions directly without sending
 * anything. An override of the base URL has to pass a check on scheme and host, otherwise the
 * built-in address stands; endpoint paths are then joined below /v1 of the base. The environment
 * variable is the state the functions read between calls.
 */
#include "infrastructure/service/APIEndpoints.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace oxa {
namespace {

TEST(APIEndpointsTest, BaseURLOverrideIsTakenOnlyWhereTokensStayPrivate) {
    const struct {
        const char* value;
        bool accepted;
    } cases[] = {
        {"https://api.example.com", true},
        {"https://api.example.com/base/", true},
        {"http://127.0.0.1:8765", true},
        {"http://127.1.2.3", true},
        {"http://localhost:9000", true},
        {"http://LOCALHOST", true},
        {"http://[::1]:8080", true},
        {"http://api.example.com", false},     // tokens in the clear to another host
        {"http://192.168.1.10:8000", false},
        {"ftp://127.0.0.1", false},
        {"not a url", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(acceptedAPIBaseURLOverride(QString::fromUtf8(c.value)).has_value(), c.accepted) << c.value;
}

TEST(APIEndpointsTest, RefusedOverrideFallsBackToTheBuiltInAddress) {
    qputenv("OXAPOKER_API_BASE_URL", "http://evil.example.com");
    EXPECT_EQ(apiBaseURL().toString().toStdString(), builtInAPIBaseURL);
    // Takes effect without a restart, since the variable is read again on later calls.
    qputenv("OXAPOKER_API_BASE_URL", "http://127.0.0.1:8765");
    EXPECT_EQ(apiEndpointURL("auth/me").toString(), "http://127.0.0.1:8765/v1/auth/me");
    qunsetenv("OXAPOKER_API_BASE_URL");
    EXPECT_EQ(apiBaseURL().toString().toStdString(), builtInAPIBaseURL);
}

TEST(APIEndpointsTest, PathsResolveUnderTheVersionRootWithTheirQuery) {
    const struct {
        const char* base;
        const char* path;
        const char* url;
    } cases[] = {
        {"http://127.0.0.1:8765", "auth/me", "http://127.0.0.1:8765/v1/auth/me"},
        {"https://api.example.com/base", "admin/telemetry/users?days=30",
         "https://api.example.com/base/v1/admin/telemetry/users?days=30"},
        {"https://api.example.com/base/", "admin/users/Jos%C3%A9", "https://api.example.com/base/v1/admin/users/Jos%C3%A9"},
    };
    // Fully encoded output keeps %C3%A9 as it is, so a path encoded twice or decoded would show.
    for (const auto& c : cases)
        EXPECT_EQ(apiEndpointURL(QUrl(c.base), c.path).toString(QUrl::FullyEncoded), c.url) << c.path;
}

TEST(APIEndpointsTest, NothingIsAddressedOutsideTheVersionRoot) {
    // Each path could leave /v1 or the host, or is no valid path, like the one with a space.
    for (const char* path : {"/auth/me", "../admin", "a/../../x", "//evil.example.com/x", "https://evil.example.com/",
                             "a b"})
        EXPECT_THROW(apiEndpointURL(QUrl("https://api.example.com"), path), std::invalid_argument) << path;
}

} // namespace
} // namespace oxa
