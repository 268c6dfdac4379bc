/*
 * Checks which avatar addresses may be fetched, how the status follows the source, and how an
 * image is scaled to fill a frame. The status is read right after each setSource, with no event
 * loop run, so a refusal or a reset must take effect at once.
 */
#include "app/design/UXAvatarImage.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(UXAvatarImage, FetchesOnlyHttpsAddressesWithAHost) {
    const struct {
        const char* url;
        bool fetched;
    } cases[] = {
        {"https://cdn.example.com/u/42.png", true},
        {"HTTPS://cdn.example.com/u/42.png", true},
        {"http://cdn.example.com/u/42.png", false},
        {"http://127.0.0.1:8080/avatar.png", false},
        {"file:///home/me/.ssh/id_rsa", false},
        {"qrc:/images/OnboardingBackground.png", false},
        {"data:image/png;base64,iVBORw0KGgo=", false},
        {"https:///no-host.png", false},
        {"", false},
    };
    // QUrl lowercases the scheme when it parses, so the upper-case spelling is accepted too.
    for (const auto& c : cases) EXPECT_EQ(isFetchableAvatarURL(QUrl(QString::fromLatin1(c.url))), c.fetched) << c.url;
}

TEST(UXAvatarImage, ARefusedAddressFailsWithoutLoading) {
    UXAvatarImage avatar;
    avatar.setSize(QSizeF(44, 44));
    EXPECT_EQ(avatar.status(), "none");
    avatar.setSource(QUrl(QStringLiteral("file:///etc/hostname")));
    EXPECT_EQ(avatar.status(), "failed");
    avatar.setSource(QUrl());
    EXPECT_EQ(avatar.status(), "none");
}

TEST(AspectFillRect, CoversTheFrameAndCropsTheOverflowingSides) {
    // The larger ratio wins: max(44 / 200, 44 / 100) = 0.44 gives 88 by 44, centred at x = (44 -
    // 88) / 2 = -22.
    EXPECT_EQ(aspectFillRect(QSizeF(200, 100), QSizeF(44, 44)), QRectF(-22, 0, 88, 44));
    EXPECT_EQ(aspectFillRect(QSizeF(100, 200), QSizeF(44, 44)), QRectF(0, -22, 44, 88));
    EXPECT_EQ(aspectFillRect(QSizeF(10, 10), QSizeF(44, 44)), QRectF(0, 0, 44, 44));
}

} // namespace
} // namespace oxa
