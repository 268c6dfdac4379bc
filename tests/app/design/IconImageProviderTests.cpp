/*
 * Checks that each icon of the vocabulary has a resource file and that IconImageProvider draws
 * icons in a given colour and size. An id is the icon's name, a slash and the colour in hex, and
 * the results are judged by reading pixels of the returned image.
 */
#include "app/design/IconImageProvider.h"

#include "application/presentation/PresentationIcon.h"

#include <QFile>

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(IconImageProvider, EveryIconOfTheVocabularyHasItsFile) {
    for (const PresentationIcon icon : allPresentationIcons()) {
        // The length is passed along because the data of a string view need not end in a null
        // character.
        const QString name = QString::fromUtf8(rawValue(icon).data(), static_cast<qsizetype>(rawValue(icon).size()));
        EXPECT_TRUE(QFile::exists(iconResourcePath(name))) << name.toStdString();
    }
}

TEST(IconImageProvider, DrawsTheIconInTheAskedColourAndSize) {
    IconImageProvider provider;
    QSize size;
    const QImage image = provider.requestImage(QStringLiteral("check/87E9A9"), &size, QSize(32, 32));
    EXPECT_EQ(size, QSize(32, 32));
    ASSERT_EQ(image.size(), QSize(32, 32));
    int tinted = 0, other = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Pixels on the smoothed edges are partly transparent and may carry a rounded colour,
            // so only nearly opaque ones are compared.
            if (pixel.alpha() < 250) continue;
            (pixel.rgb() == QColor(0x87, 0xE9, 0xA9).rgb() ? tinted : other) += 1;
        }
    EXPECT_GT(tinted, 20);
    EXPECT_EQ(other, 0);
}

TEST(IconImageProvider, AppliesTheColoursOpacityToTheWholeIcon) {
    IconImageProvider provider;
    // With eight digits the first two are the opacity: hex 80 is 128 of 255.
    const QImage image = provider.requestImage(QStringLiteral("x/80FFFFFF"), nullptr, QSize(24, 24));
    int maxAlpha = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) maxAlpha = std::max(maxAlpha, image.pixelColor(x, y).alpha());
    EXPECT_NEAR(maxAlpha, 128, 2); // strokes crossing in the middle do not add up
}

TEST(IconImageProvider, UnknownOrUnsafeNamesGiveAnEmptyFrame) {
    IconImageProvider provider;
    // The second name has a path that leads out of its folder, and the third differs from a usual
    // lower-case name by its capital.
    for (const char* id : {"no-such-icon/FFFFFF", "../fonts/OFL/FFFFFF", "Refresh-cw/FFFFFF"}) {
        QSize size;
        const QImage image = provider.requestImage(QString::fromLatin1(id), &size, QSize(16, 16));
        // The asked size is still reported, with a transparent image.
        EXPECT_EQ(size, QSize(16, 16)) << id;
        EXPECT_EQ(image.pixelColor(8, 8).alpha(), 0) << id;
    }
    EXPECT_TRUE(tintedIconSvg(QStringLiteral("../fonts/OFL"), Qt::white).isEmpty());
}

} // namespace
} // namespace oxa
