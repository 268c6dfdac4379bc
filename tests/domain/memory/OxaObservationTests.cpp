/*
 * Pins down how an observation is named, stored and expired. Identities are computed from a text
 * key, so equal keys must keep giving equal IDs. The other tests build a value by hand, send it
 * through JSON or ask it whether it is current.
 */
#include "domain/memory/OxaObservation.h"
#include "domain/memory/OxaObservationIdentity.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// The third group of each ID starts with 5, the version digit of name-based UUIDs. Changing how a
// key is hashed would give stored observations new IDs.
TEST(OxaObservationIdentityTest, KnownKeysGiveTheirIDs) {
    EXPECT_EQ(OxaObservationIdentity::make("post_drill_reflection|00000000-0000-0000-0000-000000000000").string(),
              "2AEF29BF-A7EA-51E6-92AC-C7F36BBE5498");
    // This key and the next differ only in the H, so keys are not case-folded.
    EXPECT_EQ(OxaObservationIdentity::make("leak_regression|Hero|cash|vpip_too_high").string(),
              "6E7680BA-A3F8-5D2D-96F7-981B0D1B274B");
    EXPECT_EQ(OxaObservationIdentity::make("leak_regression|hero|cash|vpip_too_high").string(),
              "4B0022F0-8545-59F2-803D-1A6B367B2DFB");
}

TEST(OxaObservationTest, PriorityFollowUpTravelsAsInactivityOrStall) {
    EXPECT_EQ(oxaObservationKindFromRaw("inactivity_or_stall"), OxaObservation::Kind::priorityLeakFollowUp);
    EXPECT_FALSE(oxaObservationKindFromRaw("priority_leak_follow_up"));
}

TEST(OxaObservationTest, JsonLeavesOutAbsentOptionalsAndRoundTrips) {
    OxaObservation value;
    value.id = Uuid::random();
    value.kind = OxaObservation::Kind::userNote;
    value.subjectType = OxaObservation::SubjectType::topic;
    value.source = OxaObservation::Source::sessionReview;
    value.evidenceIDs = {"b", "a"};
    value.createdAt = Date{1000};
    const Json json = value;
    EXPECT_FALSE(json.contains("pokerIdentityID"));
    EXPECT_FALSE(json.contains("heroUsername"));
    EXPECT_FALSE(json.contains("expiresAt"));
    EXPECT_EQ(json::decode<OxaObservation>(json), value);

    // Unlike the three optionals above, the evidence list has no default on reading.
    Json missing = json;
    missing.erase("evidenceIDs");
    EXPECT_THROW(json::decode<OxaObservation>(missing), JsonDecodingError);
}

TEST(OxaObservationTest, ExpiryEqualToNowIsNotCurrent) {
    OxaObservation value;
    value.expiresAt = Date{50};
    EXPECT_FALSE(value.isCurrent(Date{50}));
    EXPECT_TRUE(value.isCurrent(Date{49.5}));
}

} // namespace
} // namespace oxa
