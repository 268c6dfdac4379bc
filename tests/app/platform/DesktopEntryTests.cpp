// The desktop entry that makes the browser start the application for "oxapoker:" URLs.

#include "support/ApplicationID.h"
#include "TestPaths.h"

#include <QFile>
#include <QProcess>
#include <QMap>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace oxa {
namespace {

const QString entry = QString::fromStdString(oxa::test::sourceDir().string() + "/packaging/") +
                      QString::fromUtf8(applicationID.data(), static_cast<qsizetype>(applicationID.size())) +
                      QStringLiteral(".desktop");

TEST(DesktopEntry, IsValidAndHandsOxapokerURLsToTheApplication) {
    ASSERT_TRUE(QFile::exists(entry)) << "the entry is named for the application's id";
    ASSERT_FALSE(QStandardPaths::findExecutable("desktop-file-validate").isEmpty())
        << "desktop-file-validate is missing; scripts/setup installs it";
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start("desktop-file-validate", {entry});
    ASSERT_TRUE(validate.waitForFinished(20000));
    EXPECT_EQ(validate.exitCode(), 0);
    EXPECT_EQ(validate.readAll().toStdString(), "") << "no errors, warnings or hints";

    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QMap<QString, QString> keys;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
        if (line.contains('=')) keys.insert(line.section('=', 0, 0), line.section('=', 1));
    EXPECT_EQ(keys.value("Exec"), "oxapoker %u") << "the URL is passed as the argument";
    EXPECT_TRUE(keys.value("MimeType").split(';').contains("x-scheme-handler/oxapoker"));
}

} // namespace
} // namespace oxa
