/*
 * Checks the two conversions between JSON and the QVariant values QML works with, and the shortcut
 * that takes a screen model through its JSON form. Values go in as JSON text or as a QVariantMap
 * and are read back by type as well as by value, since a number of the wrong type can still
 * compare equal after Qt converts it.
 */
#include "app/screenmodel/ScreenModelVariant.h"

#include "application/presentation/UXFeedback.h"
#include "application/presentation/UXPresentationState.h"

#include <QJsonDocument>
#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(ScreenModelVariant, EveryJsonKindBecomesWhatQmlReads) {
    const Json json = Json::parse(R"({
        "title": "Couldn’t load – A♠",
        "count": 12,
        "big": 9007199254740993,
        "huge": 18446744073709551615,
        "negative": -4,
        "share": 0.125,
        "done": true,
        "nothing": null,
        "rows": [1, "two", {"three": 3}],
        "empty": {}
    })");
    const QVariantMap map = variantFromJson(json).toMap();
    EXPECT_EQ(map.value("title").toString(), QString::fromUtf8("Couldn’t load – A♠"));
    // The metatype is checked because toLongLong would also accept a double or a string of digits.
    EXPECT_EQ(map.value("count").metaType(), QMetaType::fromType<qint64>());
    EXPECT_EQ(map.value("count").toLongLong(), 12);
    EXPECT_EQ(map.value("big").toLongLong(), 9007199254740993LL); // no rounding through double
    // This is the largest unsigned 64-bit value. It does not fit a signed one, so it has to arrive
    // as unsigned.
    EXPECT_EQ(map.value("huge").toULongLong(), 18446744073709551615ULL);
    EXPECT_EQ(map.value("negative").toLongLong(), -4);
    EXPECT_EQ(map.value("share").toDouble(), 0.125);
    EXPECT_EQ(map.value("done").toBool(), true);
    EXPECT_EQ(map.value("nothing").metaType(), QMetaType::fromType<std::nullptr_t>());
    const QVariantList rows = map.value("rows").toList();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].toString(), "two");
    EXPECT_EQ(rows[2].toMap().value("three").toLongLong(), 3);
    EXPECT_TRUE(map.value("empty").toMap().isEmpty());
    // An invalid variant also yields an empty map, so the type check is what proves that an empty
    // object stays an object.
    EXPECT_EQ(map.value("empty").metaType(), QMetaType::fromType<QVariantMap>());
}

TEST(ScreenModelVariant, AScreenModelThroughItsJsonForm) {
    const auto state = UXPresentationState<UXInlineFeedbackModel>::populated(
        UXInlineFeedbackModel{UXFeedbackTone::warning, "Skipped", "2 files.", {"a.txt", "b.txt"}, false});
    const QVariantMap map = screenModelVariant(state).toMap();
    EXPECT_EQ(map.value("kind").toString(), "populated");
    const QVariantMap value = map.value("value").toMap();
    EXPECT_EQ(value.value("tone").toString(), "warning");
    EXPECT_EQ(value.value("details").toList().size(), 2);
    EXPECT_EQ(value.value("showsProgress").toBool(), false);
}

TEST(ScreenModelVariant, TheWayBackKeepsWholeNumbersIntegers) {
    // QML may hand over a whole number as a double. Here 3.0 must come back as the integer 3,
    // while 0.5 keeps its fraction.
    const QVariantMap fromQml{{"key", "space"}, {"count", 3.0}, {"share", 0.5}, {"on", true},
                              {"list", QVariantList{1, "a"}}, {"none", QVariant::fromValue(nullptr)}};
    const Json json = jsonFromVariant(fromQml);
    EXPECT_TRUE(json.at("count").is_number_integer());
    EXPECT_EQ(json.at("count"), 3);
    EXPECT_EQ(json.at("share"), 0.5);
    EXPECT_EQ(json.at("on"), true);
    EXPECT_EQ(json.at("list"), Json::parse(R"([1, "a"])"));
    EXPECT_TRUE(json.at("none").is_null());
    EXPECT_EQ(variantFromJson(json).toMap().value("key").toString(), "space");
}

} // namespace
} // namespace oxa
