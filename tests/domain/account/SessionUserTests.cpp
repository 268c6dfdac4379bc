/*
 * Pins the JSON form of a session user on its own, read with the service's text dates and written
 * with ISO 8601 ones. Optional fields may be missing or null, required ones may not, and role and
 * status are not held to a fixed list.
 */
#include "domain/account/SessionUser.h"
#include "support/ScopedDateDecoding.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

SessionUser decodeUser(const std::string& body) {
    // Set before decoding so that created_at is read as service text; both statements share one
    // scope for that reason.
    ScopedDateDecoding dates(DateDecodingStrategy::serviceText);
    return json::decode<SessionUser>(json::parse(body));
}

TEST(SessionUserTest, OptionalFieldsMayBeMissingOrNullAndRoleIsFreeText) {
    const SessionUser minimal = decodeUser(
        R"({"id":"u1","email":"p@example.com","role":"owner","status":"paused","created_at":"2025-01-31"})");
    // Neither "owner" nor "paused" is refused, so code that reads these fields must cope with
    // values it does not know.
    EXPECT_EQ(minimal.role, "owner");
    EXPECT_EQ(minimal.status, "paused");
    EXPECT_FALSE(minimal.displayName || minimal.profileImageURL || minimal.lastLoginAt);

    const SessionUser named = decodeUser(R"({"id":"u1","email":"p@example.com","display_name":"  Pat ",)"
                                         R"("role":"user","status":"active","created_at":"2025-01-31",)"
                                         R"("last_login_at":"2025-02-01T10:00:00"})");
    EXPECT_EQ(named.displayName, "  Pat ") << "kept as received";
    EXPECT_EQ(decodeUser(R"({"id":"u1","email":"e","display_name":null,"role":"user","status":"active",)"
                         R"("created_at":"2025-01-31"})")
                  .displayName,
              std::nullopt);

    for (const char* missing : {"role", "status", "created_at"}) {
        Json body = json::parse(R"({"id":"u1","email":"e","role":"user","status":"active","created_at":"2025-01-31"})");
        // The body is complete but for this key, so each refusal is down to the one erased.
        body.erase(missing);
        EXPECT_THROW(decodeUser(body.dump()), JsonDecodingError) << missing;
    }
}

TEST(SessionUserTest, EncodesSnakeCaseKeysAndLeavesOutAbsentOnes) {
    ScopedDateEncoding dates(DateEncodingStrategy::iso8601);
    const SessionUser user{"u1", "p@example.com", std::nullopt, "https://img.example/p.png", "admin", "active",
                           Date{0}, std::nullopt};
    // Display name and last login are absent and leave no key behind, while the image address,
    // which is set, appears under its snake_case name.
    EXPECT_EQ(json::dump(Json(user)),
              R"({"created_at":"2001-01-01T00:00:00.000Z","email":"p@example.com","id":"u1",)"
              R"("profile_image_url":"https://img.example/p.png","role":"admin","status":"active"})");
}

} // namespace
} // namespace oxa
