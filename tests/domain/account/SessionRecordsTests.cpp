/*
 * Pins the form of the stored and received session records: how a display name is cleaned, which
 * JSON keys are required, and how dates and absent values are written. Cleaning belongs to
 * building a user in code, whereas decoding keeps the received name as it is. A payload is refused
 * as a whole when its user is incomplete.
 */
#include "domain/account/AuthSessionPayload.h"
#include "domain/account/DisplayName.h"
#include "domain/account/SessionSnapshot.h"
#include "domain/account/SessionStatusPayload.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// Holds the required keys and no optional one, so erasing any key from it must make decoding fail.
// Cases that need an optional key add it themselves.
const char* const minimalUser =
    R"({"id":"u1","email":"p@example.com","role":"user","status":"active","created_at":"2025-01-31T18:04:05.123Z"})";

TEST(DisplayName, Normalize) {
    const std::string seventy(70, 'a');
    // The cut leaves 63 letters and that space, and trimming after the cut brings the result to 63
    // characters. Trimming before the cut alone would leave the space at the end.
    const std::string words = std::string(63, 'b') + " cdef"; // the 64th character is the space
    const struct {
        const char* label;
        std::optional<std::string> input;
        std::optional<std::string> expected;
    } cases[] = {
        {"none", std::nullopt, std::nullopt},
        {"empty", "", std::nullopt},
        {"only separators", "  \n\t \r\n ", std::nullopt},
        {"runs of spaces, tabs and newlines", "  Ann \t\t Marie\n\nLee  ", "Ann Marie Lee"},
        {"zero-width space (Cf) separates", "Ann\u200BLee", "Ann Lee"},
        {"control character separates", "Ann\x07Lee", "Ann Lee"},
        {"line separator separates", "Ann\u2028Lee", "Ann Lee"},
        {"cut to 64 characters", seventy, std::string(64, 'a')},
        {"the cut's trailing space is trimmed", words, std::string(63, 'b')},
        {"characters, not bytes", std::string(30, ' ') + "\u00E9\u0301" + std::string(70, 'x'),
         "\u00E9\u0301" + std::string(63, 'x')},
    };
    // In the last row the 30 leading spaces go before anything is counted. The accented letter and
    // its combining mark then count as one character, which leaves room for 63 of the 70 x's: 1 +
    // 63 = 64.
    for (const auto& c : cases) EXPECT_EQ(DisplayName::normalize(c.input), c.expected) << c.label;
}

TEST(SessionUser, MadeInCodeNormalisesTheNameWhileDecodingKeepsIt) {
    const SessionUser made = SessionUser::make("u1", "e", "  Pat \n Lee ", std::nullopt, "user", "active", Date{0},
                                               std::nullopt);
    EXPECT_EQ(made.displayName, "Pat Lee");
    // A name of nothing but separators becomes absent, not an empty string.
    EXPECT_EQ(SessionUser::make("u1", "e", " \n ", std::nullopt, "user", "active", Date{0}, std::nullopt).displayName,
              std::nullopt);

    Json body = json::parse(minimalUser);
    body["display_name"] = "  Pat ";
    // The spaces survive decoding, so code that needs a clean name cannot assume one in a decoded
    // user.
    EXPECT_EQ(json::decode<SessionUser>(body).displayName, "  Pat ");
}

TEST(SessionRecords, AuthPayloadNeedsAllFourKeysAndAWholeUser) {
    const std::string user = minimalUser;
    const AuthSessionPayload payload = json::decode<AuthSessionPayload>(json::parse(
        R"({"access_token":"a","refresh_token":"r","token_type":"Bearer","ignored":1,"user":)" + user + "}"));
    EXPECT_EQ(payload.accessToken, "a");
    EXPECT_EQ(payload.refreshToken, "r");
    EXPECT_EQ(payload.tokenType, "Bearer");
    EXPECT_EQ(payload.user.id, "u1");
    // Keys that are not in the body leave their fields absent, and the extra key "ignored" above
    // does no harm.
    EXPECT_FALSE(payload.user.displayName || payload.user.profileImageURL || payload.user.lastLoginAt);

    for (const char* missing : {"access_token", "refresh_token", "token_type", "user"}) {
        // Built afresh for each key, so exactly one key is missing and the refusal can be put down
        // to it.
        Json body = json::parse(R"({"access_token":"a","refresh_token":"r","token_type":"Bearer","user":)" + user +
                                "}");
        body.erase(missing);
        EXPECT_THROW(json::decode<AuthSessionPayload>(body), JsonDecodingError) << missing;
    }
    for (const char* missing : {"role", "status", "created_at"}) {
        Json body = json::parse(R"({"access_token":"a","refresh_token":"r","token_type":"Bearer","user":)" + user +
                                "}");
        body["user"].erase(missing);
        EXPECT_THROW(json::decode<AuthSessionPayload>(body), JsonDecodingError) << "user without " << missing;
        // The same incomplete user must fail inside the status payload too, as both payloads need
        // a whole user.
        EXPECT_THROW(json::decode<SessionStatusPayload>(Json{{"user", body["user"]}}), JsonDecodingError) << missing;
    }
}

TEST(SessionRecords, SnapshotKeepsCamelCaseOuterKeyAndSnakeCaseUser) {
    // Has to be in place before a record is turned into Json, since the strategy decides how the
    // dates are written.
    ScopedDateEncoding dates(DateEncodingStrategy::iso8601);
    const SessionUser user{"u1", "p@example.com", std::nullopt, std::nullopt, "admin", "active", Date{0},
                           std::nullopt};
    // Date counts seconds from the start of 2001 in UTC, so Date{1.5} is written as 00:00:01.500Z.
    // The expected text also fixes the order of the keys, which is alphabetical.
    EXPECT_EQ(json::dump(Json(SessionSnapshot{user, Date{1.5}})),
              R"({"lastSyncAt":"2001-01-01T00:00:01.500Z","user":{"created_at":"2001-01-01T00:00:00.000Z",)"
              R"("email":"p@example.com","id":"u1","role":"admin","status":"active"}})");
    // An absent sync date leaves its key out; it is not written as null.
    EXPECT_EQ(json::dump(Json(SessionSnapshot{user, std::nullopt})),
              R"({"user":{"created_at":"2001-01-01T00:00:00.000Z","email":"p@example.com","id":"u1",)"
              R"("role":"admin","status":"active"}})");

    const auto read = json::decode<SessionSnapshot>(
        json::parse(R"({"user":)" + std::string(minimalUser) + R"(,"lastSyncAt":"2025-02-01"})"));
    // A day without a time is read as midnight UTC.
    EXPECT_EQ(read.lastSyncAt, parseISO8601("2025-02-01T00:00:00Z"));
    EXPECT_THROW(json::decode<SessionSnapshot>(json::parse(R"({"lastSyncAt":"2025-02-01"})")), JsonDecodingError);
    // A missing sync date is allowed, but one that cannot be read fails the snapshot and is not
    // taken as absent.
    EXPECT_THROW(json::decode<SessionSnapshot>(
                     json::parse(R"({"user":)" + std::string(minimalUser) + R"(,"lastSyncAt":"yesterday"})")),
                 JsonDecodingError);
}

} // namespace
} // namespace oxa
