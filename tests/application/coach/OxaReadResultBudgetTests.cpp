#include "application/coach/contract/OxaCanonicalJSON.h"
#include "application/coach/perception/OxaReadResultBudget.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace oxa {
namespace {

size_t canonicalSize(const OxaJSONValue& value) { return OxaCanonicalJSON::string(value).size(); }

// {"items":["xxx…", …]} of `count` strings, padded by a first member so the whole text has
// exactly `total` bytes.
OxaJSONValue sizedAnswer(size_t total, size_t count = 40) {
    OxaJSONValue::Array items(count, OxaJSONValue(std::string(50, 'x')));
    OxaJSONValue::Object object{{"items", OxaJSONValue(items)}, {"a", OxaJSONValue(std::string())}};
    const size_t base = canonicalSize(OxaJSONValue(object));
    object["a"] = OxaJSONValue(std::string(total - base, 'p'));
    return OxaJSONValue(std::move(object));
}

TEST(OxaReadResultBudgetTests, AnswersAreTrimmedFromTheEndOfTheirLargestArray) {
    const OxaJSONValue exact = sizedAnswer(4800);
    ASSERT_EQ(canonicalSize(exact), 4800u);
    EXPECT_EQ(OxaReadResultBudget::estimatedTokens(exact), 1200);
    EXPECT_EQ(OxaReadResultBudget::apply(exact, 1200), exact) << "4,800 bytes are kept";

    const OxaJSONValue over = sizedAnswer(4801);
    EXPECT_EQ(OxaReadResultBudget::estimatedTokens(over), 1201);
    const OxaJSONValue trimmed = OxaReadResultBudget::apply(over, 1200);
    EXPECT_EQ(trimmed.objectValue()->at("items").arrayValue()->size(), 39u) << "one element (53 bytes) covers 1 byte";

    // 500 bytes over: elements of 52 bytes plus a comma go until they cover 500 (ten of them).
    const OxaJSONValue help = sizedAnswer(5300);
    EXPECT_EQ(OxaReadResultBudget::apply(help, 1200).objectValue()->at("items").arrayValue()->size(), 30u);

    // The member whose whole value is larger is trimmed, though its array is the smaller one.
    OxaJSONValue::Object members{
        {"big", OxaJSONValue::object({{"list", OxaJSONValue::array({"a"})}, {"text", std::string(6000, 't')}})},
        {"small", OxaJSONValue::object({{"list", OxaJSONValue::array({"b", "c", "d", "e"})}})}};
    const auto path = OxaReadResultBudget::largestArrayPath(OxaJSONValue(members));
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, (OxaReadResultBudget::Path{{std::string("big")}, {std::string("list")}}));

    // An empty array cannot be trimmed; a value without one is left as it is.
    const OxaJSONValue emptyOnly = OxaJSONValue::object({{"list", OxaJSONValue::Array{}}, {"text", std::string(6000, 't')}});
    EXPECT_EQ(OxaReadResultBudget::apply(emptyOnly, 1200), emptyOnly);
    const OxaJSONValue longText(std::string(9000, 'l'));
    EXPECT_EQ(OxaReadResultBudget::apply(longText, 1200), longText);

    // Nested arrays: the outer one loses elements, never the inner one.
    OxaJSONValue::Array outer;
    for (int index = 0; index < 30; ++index)
        outer.push_back(OxaJSONValue::array({std::string(100, 'i'), std::string(100, 'j')}));
    const OxaJSONValue nested = OxaReadResultBudget::apply(OxaJSONValue(outer), 1200);
    EXPECT_LT(nested.arrayValue()->size(), 30u);
    for (const auto& element : *nested.arrayValue()) EXPECT_EQ(element.arrayValue()->size(), 2u);
    EXPECT_LE(OxaReadResultBudget::estimatedTokens(nested), 1200);

    // At most 64 trims: 100 members of one element each, every trim emptying one of them.
    OxaJSONValue::Object many;
    for (int index = 0; index < 100; ++index)
        many[fmt::format("k{:03}", index)] = OxaJSONValue::array({std::string(100, 'm')});
    const OxaJSONValue stopped = OxaReadResultBudget::apply(OxaJSONValue(many), 1);
    size_t stillFull = 0;
    for (const auto& [key, member] : *stopped.objectValue()) stillFull += member.arrayValue()->empty() ? 0 : 1;
    EXPECT_EQ(stillFull, 36u);
    EXPECT_TRUE(stopped.objectValue()->at("k063").arrayValue()->empty());
    EXPECT_FALSE(stopped.objectValue()->at("k064").arrayValue()->empty());
    EXPECT_EQ(OxaReadResultBudget::dropTail(longText, {}, 10), std::nullopt);
}

TEST(OxaTermOverlapTests, TermsAndScores) {
    const std::pair<const char*, std::vector<std::string>> queries[] = {
        {"How do I read the river?", {"read", "river"}},
        {"3bet 3bet vs BB", {"3bet"}},
        {"Größe", {"größe"}},
        {"the and for", {}},
    };
    for (const auto& [query, expected] : queries) EXPECT_EQ(OxaTermOverlap::terms(query), expected) << query;
    EXPECT_EQ(OxaTermOverlap::score({"pot", "odds"}, {"Pot odds", "and implied odds"}), 2);
    EXPECT_EQ(OxaTermOverlap::score({"pot", "odds"}, {"spotted"}), 1);
    EXPECT_EQ(OxaTermOverlap::score({}, {"anything"}), 0);
}

} // namespace
} // namespace oxa
