/*
 * Prepares a QML engine by registering fonts, an image provider and an import path; the font step
 * runs on the first call and is skipped for later engines.
 */
#include "app/design/DesignSystem.h"

#include "app/design/IconImageProvider.h"

#include <QFontDatabase>
#include <QQmlEngine>
#include <QtDebug>

#include <mutex>

namespace oxa {

namespace {

// A font that fails to load or is missing costs a warning, and the installation goes on.
void registerApplicationFonts() {
    // Poppins ships with the application; Inter comes from the system's fonts-inter package.
    for (const char* face : {":/fonts/Poppins-Regular.woff", ":/fonts/Poppins-Medium.woff", ":/fonts/Poppins-SemiBold.woff"})
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(face)) < 0) qWarning("Could not load the font %s", face);
    if (!QFontDatabase::families().contains(QString::fromLatin1(interFamily)))
        qWarning("The Inter font is not installed; text falls back to the system's sans-serif font");
}

} // namespace

void installDesignSystem(QQmlEngine& engine) {
    static std::once_flag fontsRegistered;
    std::call_once(fontsRegistered, registerApplicationFonts);
    // The engine takes ownership of the provider.
    engine.addImageProvider(QStringLiteral("icon"), new IconImageProvider);
    engine.addImportPath(QStringLiteral("qrc:/"));
}

} // namespace oxa
