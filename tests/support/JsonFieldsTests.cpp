#include "support/JsonFields.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

struct Seat {
    std::string name;
    int64_t stack = 0;
    friend bool operator==(const Seat&, const Seat&) = default;
};
void to_json(Json& json, const Seat& value);
void from_json(const Json& json, Seat& value);
OXA_JSON_CODERS(Seat, name, stack)

struct Table {
    Uuid id;
    Date startedAt;
    std::optional<std::string> label;
    std::vector<Seat> seats;
    int64_t schemaVersion = 3;
    std::vector<std::string> tags{"fresh"};
    std::string dimensionID;
    friend bool operator==(const Table&, const Table&) = default;
};
void to_json(Json& json, const Table& value);
void from_json(const Json& json, Table& value);
OXA_JSON_DEFAULTED(Table, schemaVersion, tags)
OXA_JSON_RENAMED(Table, (dimensionID, "dimension"))
OXA_JSON_CODERS(Table, id, startedAt, label, seats, schemaVersion, tags, dimensionID)

struct ServiceBody {
    int64_t handCount = 0;
    std::string displayName;
    bool isAdmin = false;
    std::string requestID;
    std::string myURLValue;
    int64_t street2Count = 0;
};
void to_json(Json& json, const ServiceBody& value);
void from_json(const Json& json, ServiceBody& value);
OXA_JSON_SNAKE_CASE(ServiceBody)
OXA_JSON_RENAMED(ServiceBody, (displayName, "name"))
OXA_JSON_CODERS(ServiceBody, handCount, displayName, isAdmin, requestID, myURLValue, street2Count)

const Uuid tableID = *Uuid::parse("6F9619FF-8B86-D011-B42D-00C04FC964FF");

Table sampleTable() {
    return Table{tableID, Date{86400.5}, "Final table", {{"Ann", 1500}, {"Bo", 0}}, 4, {"a", "b"}, "aggression"};
}

TEST(JsonFields, WritesEveryMemberUnderItsKey) {
    EXPECT_EQ(json::dump(Json(sampleTable())),
              R"({"dimension":"aggression","id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","label":"Final table",)"
              R"("schemaVersion":4,"seats":[{"name":"Ann","stack":1500},{"name":"Bo","stack":0}],)"
              R"("startedAt":86400.5,"tags":["a","b"]})");
    Table unlabeled = sampleTable();
    unlabeled.label.reset();
    EXPECT_FALSE(Json(unlabeled).contains("label"));
}

TEST(JsonFields, DatesFollowTheEncodersForm) {
    ScopedDateEncoding iso(DateEncodingStrategy::iso8601);
    EXPECT_EQ(Json(sampleTable())["startedAt"], "2001-01-02T00:00:00.500Z");
    EXPECT_EQ(json::decode<Table>(Json(sampleTable())), sampleTable());
}

TEST(JsonFields, ReadsBackWhatItWrote) {
    EXPECT_EQ(json::decode<Table>(Json(sampleTable())), sampleTable());
}

TEST(JsonFields, AbsentKeys) {
    const struct {
        const char* name;
        const char* text;
        std::optional<std::string> label;
        int64_t schemaVersion;
        std::vector<std::string> tags;
    } cases[] = {
        {"optional and defaulted keys missing", R"({"dimension":"d","id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","seats":[],"startedAt":0})",
         std::nullopt, 3, {"fresh"}},
        {"optional and defaulted keys null",
         R"({"dimension":"d","id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","label":null,"schemaVersion":null,"seats":[],"startedAt":0,"tags":null})",
         std::nullopt, 3, {"fresh"}},
        {"defaulted keys present",
         R"({"dimension":"d","id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","label":"x","schemaVersion":1.0,"seats":[],"startedAt":"2001-01-01","tags":[]})",
         "x", 1, {}},
    };
    for (const auto& c : cases) {
        const Table table = json::decode<Table>(json::parse(c.text));
        EXPECT_EQ(table.label, c.label) << c.name;
        EXPECT_EQ(table.schemaVersion, c.schemaVersion) << c.name;
        EXPECT_EQ(table.tags, c.tags) << c.name;
    }
}

TEST(JsonFields, FailuresNameTheirPath) {
    const struct {
        const char* name;
        const char* text;
        JsonDecodingError::Kind kind;
        const char* path;
    } cases[] = {
        {"required key missing", R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","seats":[],"startedAt":0})",
         JsonDecodingError::Kind::keyNotFound, "dimension"},
        {"required key null", R"({"dimension":null,"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","seats":[],"startedAt":0})",
         JsonDecodingError::Kind::valueNotFound, "dimension"},
        {"integer with a fraction deep inside",
         R"({"dimension":"d","id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","seats":[{"name":"a","stack":1},{"name":"b","stack":1.5}],"startedAt":0})",
         JsonDecodingError::Kind::dataCorrupted, "seats.1.stack"},
        {"defaulted key of the wrong type",
         R"({"dimension":"d","id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","schemaVersion":true,"seats":[],"startedAt":0})",
         JsonDecodingError::Kind::typeMismatch, "schemaVersion"},
        {"optional key of the wrong type",
         R"({"dimension":"d","id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","label":7,"seats":[],"startedAt":0})",
         JsonDecodingError::Kind::typeMismatch, "label"},
        {"not an object", R"([1])", JsonDecodingError::Kind::typeMismatch, ""},
    };
    for (const auto& c : cases) {
        try {
            json::decode<Table>(json::parse(c.text));
            ADD_FAILURE() << c.name << ": decoded";
        } catch (const JsonDecodingError& error) {
            EXPECT_EQ(error.kind(), c.kind) << c.name;
            EXPECT_EQ(error.codingPath(), c.path) << c.name;
        }
    }
}

TEST(JsonFields, SnakeCaseKeysWithARename) {
    const ServiceBody body{12, "Ann", true, "R-1", "https://x", 2};
    const std::string text = json::dump(Json(body));
    EXPECT_EQ(text, R"({"hand_count":12,"is_admin":true,"my_url_value":"https://x","name":"Ann",)"
                    R"("request_id":"R-1","street2_count":2})");
    const ServiceBody back = json::decode<ServiceBody>(json::parse(text));
    EXPECT_EQ(back.handCount, 12);
    EXPECT_EQ(back.displayName, "Ann");
    EXPECT_TRUE(back.isAdmin);
    EXPECT_EQ(back.requestID, "R-1");
    EXPECT_EQ(back.myURLValue, "https://x");
}

} // namespace
} // namespace oxa
