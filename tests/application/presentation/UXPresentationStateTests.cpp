/*
 * Checks the five cases of UXPresentationState, along with the equality and JSON form of the state
 * and of UXHeadlineSegment. A populated state carries a value, and the other four carry content
 * that describes what to show instead. The two exclude each other, and callers tell them apart by
 * kind.
 */
#include "application/presentation/UXHeadlineSegment.h"
#include "application/presentation/UXPresentationState.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using ContentState = UXPresentationState<UXPresentationStateContent>;

const UXPresentationStateContent content{PresentationIcon::bookOpen, "Nothing yet", "Import hands."};

TEST(UXPresentationState, KindAndContentPerCase) {
    // The value type here is the content type itself, so a state that told the two apart by type
    // alone, and not by kind, would fail.
    const std::vector<std::pair<ContentState, UXPresentationStateKind>> cases{
        {ContentState::populated(content), UXPresentationStateKind::populated},
        {ContentState::forming(content), UXPresentationStateKind::forming},
        {ContentState::empty(content), UXPresentationStateKind::empty},
        {ContentState::loading(content), UXPresentationStateKind::loading},
        {ContentState::error(content), UXPresentationStateKind::error},
    };
    for (const auto& [state, kind] : cases) {
        EXPECT_EQ(state.kind(), kind);
        // A populated state has no content even when its value is a content value.
        EXPECT_EQ(state.content().has_value(), kind != UXPresentationStateKind::populated);
        // value() returns a pointer that is null for every kind except populated, so it must be
        // checked before use.
        EXPECT_EQ(state.value() != nullptr, kind == UXPresentationStateKind::populated);
    }
}

TEST(UXPresentationState, KindNames) {
    EXPECT_EQ(name(UXPresentationStateKind::populated), "populated");
    EXPECT_EQ(name(UXPresentationStateKind::forming), "forming");
    EXPECT_EQ(name(UXPresentationStateKind::empty), "empty");
    EXPECT_EQ(name(UXPresentationStateKind::loading), "loading");
    EXPECT_EQ(name(UXPresentationStateKind::error), "error");
}

TEST(UXPresentationState, Equality) {
    // Equality covers the kind as well as the payload: the same content under empty and under
    // forming is not equal.
    EXPECT_EQ(ContentState::empty(content), ContentState::empty(content));
    EXPECT_NE(ContentState::empty(content), ContentState::forming(content));
    EXPECT_NE(ContentState::populated(content), ContentState::empty(content));
    EXPECT_EQ(UXPresentationState<int>::populated(3), UXPresentationState<int>::populated(3));
    EXPECT_NE(UXPresentationState<int>::populated(3), UXPresentationState<int>::populated(4));

    // An empty message and an absent one are different values, so code that clears a message has
    // to choose between "" and nullopt.
    const UXPresentationStateContent emptyMessage{std::nullopt, "T", ""};
    const UXPresentationStateContent noMessage{std::nullopt, "T", std::nullopt};
    EXPECT_NE(emptyMessage, noMessage);
    EXPECT_NE((UXPresentationStateContent{PresentationIcon::x, "T", std::nullopt}), noMessage);
}

TEST(UXHeadlineSegment, EqualityIncludesID) {
    // The same text and tone with another id make a different segment.
    EXPECT_NE((UXHeadlineSegment{0, "You", UXAccentTone::positive}),
              (UXHeadlineSegment{1, "You", UXAccentTone::positive}));
    EXPECT_EQ((UXHeadlineSegment{1, "You", UXAccentTone::positive}),
              (UXHeadlineSegment{1, "You", UXAccentTone::positive}));
}

TEST(UXPresentationState, JSONForm) {
    // A populated state writes its payload under "value", the others under "content".
    EXPECT_EQ(Json(UXPresentationState<int>::populated(3)), Json::parse(R"({"kind":"populated","value":3})"));
    // The absent icon and message leave no keys behind, not even null ones.
    EXPECT_EQ(Json(UXPresentationState<int>::loading({std::nullopt, "Loading", std::nullopt})),
              Json::parse(R"({"kind":"loading","content":{"title":"Loading"}})"));
    // The icon is written by its text name, "book-open", so renaming an icon changes this JSON.
    EXPECT_EQ(Json(UXPresentationState<int>::error(content)),
              Json::parse(
                  R"({"kind":"error","content":{"icon":"book-open","title":"Nothing yet","message":"Import hands."}})"));
    EXPECT_EQ(Json(UXHeadlineSegment{2, ".", UXAccentTone::information}),
              Json::parse(R"({"id":2,"text":".","tone":"information"})"));
}

} // namespace
} // namespace oxa
