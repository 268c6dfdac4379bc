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

// A coder with a rule of its own around the declared members: a computed key on the way out,
// a check on the way in.
struct Blinds {
    int64_t small = 0;
    int64_t big = 0;
};
void to_json(Json& json, const Blinds& value);
void from_json(const Json& json, Blinds& value);
OXA_JSON_FIELDS(Blinds, small, big)
void to_json(Json& json, const Blinds& value) {
    json::encodeFields(json, value);
    json["total"] = value.small + value.big;
}
void from_json(const Json& json, Blinds& value) {
    json::decodeFields(json, value);
    if (value.small > value.big)
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "small", "The small blind is above the big.");
}

struct Catalogue {
    std::set<std::string> tags;
    std::map<std::string, std::vector<int64_t>, std::less<>> lists;
    std::optional<std::map<std::string, std::string>> names;
    friend bool operator==(const Catalogue&, const Catalogue&) = default;
};
void to_json(Json& json, const Catalogue& value);
void from_json(const Json& json, Catalogue& value);
OXA_JSON_CODERS(Catalogue, tags, lists, names)

// A screen model whose view also gets what its member functions compute.
struct PotLine {
    int64_t amount = 0;
    std::string text;
    std::optional<std::string> note;
    std::string accessibilityLabel() const { return "Pot " + text; }
    std::string_view unit() const { return "chips"; }
    std::optional<int64_t> bigBlinds() const {
        return amount >= 100 ? std::optional<int64_t>(amount / 100) : std::nullopt;
    }
};
void to_json(Json& json, const PotLine& value);
OXA_JSON_RENAMED(PotLine, (unit, "currency"))
OXA_JSON_ENCODER(PotLine, amount, text, note, accessibilityLabel, unit, bigBlinds)

// A value stored as its text alone, which screens get with its link.
struct Tip {
    std::string text;
    std::string link;
};
void to_json(Json& json, const Tip& tip) { json = Json{{"text", tip.text}}; }
Json viewJson(const Tip& tip) { return Json{{"text", tip.text}, {"link", tip.link}}; }

struct TipCard {
    Tip tip;
    std::optional<Tip> extra;
    std::vector<Tip> more;
};
void to_json(Json& json, const TipCard& value);
OXA_JSON_VIEW_FORMS(TipCard)
OXA_JSON_ENCODER(TipCard, tip, extra, more)

struct StoredTipCard {
    Tip tip;
};
void to_json(Json& json, const StoredTipCard& value);
OXA_JSON_ENCODER(StoredTipCard, tip)

const Uuid tableID = *Uuid::parse("6F9619FF-8B86-D011-B42D-00C04FC964FF");

// A document that must fail to read, with the kind and path its error names.
struct DecodingFailure {
    const char* name;
    const char* text;
    JsonDecodingError::Kind kind;
    const char* path;
};

template <class T, std::size_t N>
void expectFailures(const DecodingFailure (&cases)[N]) {
    for (const auto& c : cases) {
        try {
            json::decode<T>(json::parse(c.text));
            ADD_FAILURE() << c.name << ": decoded";
        } catch (const JsonDecodingError& error) {
            EXPECT_EQ(error.kind(), c.kind) << c.name;
            EXPECT_EQ(error.codingPath(), c.path) << c.name;
        }
    }
}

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
    const DecodingFailure cases[] = {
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
    expectFailures<Table>(cases);
}

TEST(JsonFields, ReadingReplacesTheTargetOnlyOnceEveryMemberRead) {
    Table target = sampleTable();
    target.label = "Kept";
    const Json broken = json::parse(R"({"dimension":"d","id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","label":"New",)"
                                    R"("seats":[],"startedAt":"soon"})");
    EXPECT_THROW(from_json(broken, target), JsonDecodingError);
    EXPECT_EQ(target.label, "Kept");

    // A defaulted key that is missing takes the member's default, not the target's old value.
    from_json(json::parse(R"({"dimension":"d","id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","seats":[],"startedAt":0})"),
              target);
    EXPECT_EQ(target.schemaVersion, 3);
    EXPECT_EQ(target.tags, std::vector<std::string>{"fresh"});
    EXPECT_FALSE(target.label);
}

TEST(JsonFields, HandWrittenCodersAroundTheDeclaredMembers) {
    EXPECT_EQ(json::dump(Json(Blinds{1, 2})), R"({"big":2,"small":1,"total":3})");
    const Blinds read = json::decode<Blinds>(json::parse(R"({"big":4,"small":2})"));
    EXPECT_EQ(read.small, 2);
    EXPECT_EQ(read.big, 4);
    try {
        json::decode<Blinds>(json::parse(R"({"big":1,"small":2})"));
        ADD_FAILURE() << "decoded";
    } catch (const JsonDecodingError& error) {
        EXPECT_EQ(error.codingPath(), "small");
    }
}

TEST(JsonFields, MemberFunctionsWriteTheirResults) {
    const struct {
        const char* name;
        PotLine pot;
        const char* text;
    } cases[] = {
        {"every result present", {250, "$2.50", "side pot"},
         R"({"accessibilityLabel":"Pot $2.50","amount":250,"bigBlinds":2,"currency":"chips","note":"side pot","text":"$2.50"})"},
        {"an absent optional result is left out", {40, "$0.40", std::nullopt},
         R"({"accessibilityLabel":"Pot $0.40","amount":40,"currency":"chips","text":"$0.40"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(json::dump(Json(c.pot)), c.text) << c.name;
}

TEST(JsonFields, ViewFormsOnlyWhereDeclared) {
    const Tip tip{"Fold more", "help/fold"};
    EXPECT_EQ(json::dump(Json(TipCard{tip, tip, {tip}})),
              R"({"extra":{"link":"help/fold","text":"Fold more"},"more":[{"text":"Fold more"}],)"
              R"("tip":{"link":"help/fold","text":"Fold more"}})");
    EXPECT_EQ(json::dump(Json(TipCard{tip, std::nullopt, {}})), R"({"more":[],"tip":{"link":"help/fold","text":"Fold more"}})");
    EXPECT_EQ(json::dump(Json(StoredTipCard{tip})), R"({"tip":{"text":"Fold more"}})");
}

TEST(JsonFields, SetsAndStringKeyedMaps) {
    const Catalogue catalogue{{"b", "a"}, {{"x", {1, 2}}, {"y", {}}}, std::map<std::string, std::string>{{"k", "v"}}};
    const std::string text = json::dump(Json(catalogue));
    EXPECT_EQ(text, R"({"lists":{"x":[1,2],"y":[]},"names":{"k":"v"},"tags":["a","b"]})");
    EXPECT_EQ(json::decode<Catalogue>(json::parse(text)), catalogue);
    EXPECT_EQ(json::decode<Catalogue>(json::parse(R"({"lists":{},"tags":["b","a","b"]})")).tags,
              (std::set<std::string>{"a", "b"}));

    const DecodingFailure cases[] = {
        {"map of an array", R"({"lists":[],"tags":[]})", JsonDecodingError::Kind::typeMismatch, "lists"},
        {"fraction in a map's list", R"({"lists":{"x":[1],"y":[1,2.5]},"tags":[]})",
         JsonDecodingError::Kind::dataCorrupted, "lists.y.1"},
        {"number in an optional map", R"({"lists":{},"names":{"k":1},"tags":[]})",
         JsonDecodingError::Kind::typeMismatch, "names.k"},
        {"set of an object", R"({"lists":{},"tags":{}})", JsonDecodingError::Kind::typeMismatch, "tags"},
        {"number in a set", R"({"lists":{},"tags":["a",1]})", JsonDecodingError::Kind::typeMismatch, "tags.1"},
    };
    expectFailures<Catalogue>(cases);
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
