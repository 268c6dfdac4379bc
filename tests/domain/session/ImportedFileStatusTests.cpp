/*
 * Checks the record kept for a scanned hand history file: its status words, its JSON keys and its
 * identity. Tests start from one sample record and change a field or a key, so each result can be
 * traced to that change. Optional fields are left out when absent, whereas a missing required key
 * or a fractional size makes decoding throw.
 */
#include "domain/session/ImportedFileStatus.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// The initializer is positional, so reordering the struct's fields would change what these values
// mean. The three nullopt entries are the identity, the error message and the session id.
ImportedFileStatus sampleStatus() {
    return ImportedFileStatus{std::nullopt,   "/hh/PokerStars/HH20240501.txt", 123'456, Date{730'000'000},
                              Date{730'000'100}, ImportedFileStatusType::imported, 12, 3, std::nullopt,
                              SessionSource::imported, std::nullopt};
}

TEST(ImportedFileStatusType, StoredValues) {
    const std::pair<ImportedFileStatusType, const char*> cases[] = {
        {ImportedFileStatusType::imported, "imported"},
        {ImportedFileStatusType::unchanged, "unchanged"},
        {ImportedFileStatusType::failed, "failed"},
    };
    // Each row is tested from enum to text, from text to enum and through JSON, so the three
    // conversions cannot drift apart.
    for (const auto& [type, raw] : cases) {
        EXPECT_EQ(rawValue(type), raw);
        EXPECT_EQ(importedFileStatusTypeFromRaw(raw), type);
        EXPECT_EQ(json::decode<ImportedFileStatusType>(Json(raw)), type);
    }
    // "import" is the stored word for a session source, not for a file status, and the two must
    // not be mixed up.
    EXPECT_EQ(importedFileStatusTypeFromRaw("import"), std::nullopt);
    EXPECT_EQ(importedFileStatusTypeFromRaw("Failed"), std::nullopt);
    EXPECT_THROW(json::decode<ImportedFileStatusType>(Json("import")), JsonDecodingError);
}

TEST(ImportedFileStatus, EncodesRequiredKeysWithIntegerSize) {
    const Json encoded = json::encode(sampleStatus());
    // The record holds both words: status is written as "imported" and source as "import".
    EXPECT_EQ(encoded, Json::parse(R"({"path":"/hh/PokerStars/HH20240501.txt","fileSize":123456,
        "modifiedAt":730000000,"lastScannedAt":730000100,"status":"imported","handsImported":12,
        "duplicatesSkipped":3,"source":"import"})"));
    // Json equality treats 123456 and 123456.0 as equal, so the integer type needs its own check.
    EXPECT_TRUE(encoded["fileSize"].is_number_integer());
    EXPECT_EQ(json::decode<ImportedFileStatus>(encoded), sampleStatus());
}

TEST(ImportedFileStatus, FullStatusRoundTrips) {
    ImportedFileStatus status = sampleStatus();
    status.pokerIdentityID = PokerIdentityID{*Uuid::parse("00112233-4455-6677-8899-AABBCCDDEEFF")};
    status.status = ImportedFileStatusType::failed;
    status.errorMessage = "The selected file is empty.";
    status.sessionId = *Uuid::parse("2B9F7E6A-1C3D-4E5F-8A9B-0C1D2E3F4A5B");
    const Json encoded = json::encode(status);
    EXPECT_EQ(encoded["sessionId"], "2B9F7E6A-1C3D-4E5F-8A9B-0C1D2E3F4A5B");
    // The identity is written as an object, while the session id above is a plain string.
    EXPECT_TRUE(encoded["pokerIdentityID"].is_object());
    EXPECT_EQ(json::decode<ImportedFileStatus>(encoded), status);
}

TEST(ImportedFileStatus, SamePathDifferentCountsShareTheIdentifierOnly) {
    ImportedFileStatus a = sampleStatus();
    ImportedFileStatus b = sampleStatus();
    // With 12 hands against 0, the identifier stays the same but equality fails. Use the
    // identifier to match records and equality to detect changes.
    b.handsImported = 0;
    EXPECT_EQ(a.identifier(), b.identifier());
    EXPECT_NE(a, b);
}

TEST(ImportedFileStatus, MissingStatusOrFractionalSizeFails) {
    const Json complete = json::encode(sampleStatus());
    for (const char* key : {"path", "fileSize", "modifiedAt", "lastScannedAt", "status", "handsImported",
                            "duplicatesSkipped", "source"}) {
        // A fresh copy per key means exactly one key is missing each time.
        Json missing = complete;
        missing.erase(key);
        EXPECT_THROW(json::decode<ImportedFileStatus>(missing), JsonDecodingError) << key;
    }
    Json fractional = complete;
    // A size of 12.5 is rejected, not rounded or cut to 12.
    fractional["fileSize"] = 12.5;
    EXPECT_THROW(json::decode<ImportedFileStatus>(fractional), JsonDecodingError);
}

} // namespace
} // namespace oxa
