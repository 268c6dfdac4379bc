/*
 * Checks the stored form of a session and its source, including the nested player identity and
 * tournament context. A bare session is the common starting point: tests add optional parts,
 * remove required keys or spoil single values, then encode or decode the result. Decoding ignores
 * keys it does not know but rejects missing required keys and malformed values, and for a missing
 * key the error names that key.
 */
#include "domain/session/Session.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// The parse result is dereferenced without a check, so the text must stay a valid UUID.
const Uuid sessionID = *Uuid::parse("2B9F7E6A-1C3D-4E5F-8A9B-0C1D2E3F4A5B");
const PokerIdentityID identityID{*Uuid::parse("00112233-4455-6677-8899-AABBCCDDEEFF")};

// Leaves the identity, end date, currency and tournament context absent. Tests that compare
// against it rely on two calls giving equal sessions.
Session bareSession() {
    return Session{sessionID, std::nullopt, Date{700'000'000}, std::nullopt, "PokerStars", "$0.50/$1",
                   std::nullopt, SessionSource::imported, GameFormat::cash, std::nullopt};
}

TEST(SessionSource, StoredValues) {
    EXPECT_EQ(rawValue(SessionSource::imported), "import");
    EXPECT_EQ(rawValue(SessionSource::live), "live");
    EXPECT_EQ(sessionSourceFromRaw("import"), SessionSource::imported);
    EXPECT_EQ(sessionSourceFromRaw("live"), SessionSource::live);
    // The enumerator's own name, "imported", is not a stored value, and matching is
    // case-sensitive.
    for (const char* raw : {"imported", "Import", "LIVE", ""}) EXPECT_EQ(sessionSourceFromRaw(raw), std::nullopt) << raw;
}

TEST(SessionSource, ImportedIsWrittenAsImportAndTheFileStatusWordFails) {
    EXPECT_EQ(json::encode(SessionSource::imported), Json("import"));
    EXPECT_EQ(json::decode<SessionSource>(Json("live")), SessionSource::live);
    // The same word is valid as a file status, so copying that field into a source would fail
    // here.
    EXPECT_THROW(json::decode<SessionSource>(Json("imported")), JsonDecodingError);
}

TEST(Session, WithoutOptionalsEncodesSixKeysAndRoundTrips) {
    const Session session = bareSession();
    const Json encoded = json::encode(session);
    // Absent optionals leave no key behind, not even a null one.
    EXPECT_EQ(encoded, Json::parse(R"({"id":"2B9F7E6A-1C3D-4E5F-8A9B-0C1D2E3F4A5B","startDate":700000000,
        "site":"PokerStars","stakes":"$0.50/$1","source":"import","gameFormat":"cash"})"));
    EXPECT_EQ(json::decode<Session>(encoded), session);
}

TEST(Session, FullSessionRoundTripsWithIdentityObject) {
    Session session = bareSession();
    session.pokerIdentityID = identityID;
    // Half a second is exact in binary, so the fractional date can be compared directly after the
    // round trip.
    session.endDate = Date{700'003'600.5};
    session.currencyCode = "USD";
    session.source = SessionSource::live;
    session.gameFormat = GameFormat::tournament;
    session.tournamentContext = TournamentContext{"99", "I", std::nullopt, 10, std::nullopt, 1, "USD"};
    const Json encoded = json::encode(session);
    // The identity is wrapped in an object with a rawValue key, unlike the session's own id, which
    // is a bare string.
    EXPECT_EQ(encoded["pokerIdentityID"], Json::parse(R"({"rawValue":"00112233-4455-6677-8899-AABBCCDDEEFF"})"));
    EXPECT_EQ(encoded["tournamentContext"]["tournamentId"], "99");
    EXPECT_EQ(json::decode<Session>(encoded), session);
}

TEST(Session, EqualityReachesIntoTheTournamentContext) {
    Session a = bareSession();
    a.tournamentContext = TournamentContext{"5", "I", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    Session b = a;
    EXPECT_EQ(a, b);
    // b holds its own copy of the context, so this edit leaves a unchanged and the difference
    // comes from the level alone.
    b.tournamentContext->level = "II";
    EXPECT_NE(a, b);
}

TEST(Session, EveryRequiredKeyIsRequired) {
    const Json complete = json::encode(bareSession());
    for (const char* key : {"id", "startDate", "site", "stakes", "source", "gameFormat"}) {
        Json missing = complete;
        missing.erase(key);
        // A try block is used because both the error's kind and its path are checked. ADD_FAILURE
        // lets the loop go on to the remaining keys.
        try {
            json::decode<Session>(missing);
            ADD_FAILURE() << key;
        } catch (const JsonDecodingError& error) {
            EXPECT_EQ(error.kind(), JsonDecodingError::Kind::keyNotFound) << key;
            EXPECT_EQ(error.codingPath(), key);
        }
    }
}

TEST(Session, RejectsBadValuesAndIgnoresUnknownKeys) {
    Json document = json::encode(bareSession());
    // The extra key stays in the document for the cases below. As it decodes to the bare session
    // here, each later throw comes from the one value changed.
    document["unknown"] = 1;
    EXPECT_EQ(json::decode<Session>(document), bareSession());

    Json badSource = document;
    badSource["source"] = "imported";
    EXPECT_THROW(json::decode<Session>(badSource), JsonDecodingError);
    Json bareIdentity = document;
    // A well-formed UUID is still refused when it is not wrapped in its object.
    bareIdentity["pokerIdentityID"] = "00112233-4455-6677-8899-AABBCCDDEEFF";
    EXPECT_THROW(json::decode<Session>(bareIdentity), JsonDecodingError);
    Json badID = document;
    badID["id"] = "not-a-uuid";
    EXPECT_THROW(json::decode<Session>(badID), JsonDecodingError);
}

} // namespace
} // namespace oxa
