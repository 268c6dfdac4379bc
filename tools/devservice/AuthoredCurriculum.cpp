/*
 * Joins the structure and copy files into one object, both read from the given folder or from the
 * program's built-in resources; a failure in either throws, so no half result is returned.
 */
#include "AuthoredCurriculum.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <stdexcept>

namespace devservice {
namespace {

QJsonObject authoredCurriculumFile(const QString& folder, const QString& name) {
    const QString path = folder.isEmpty() ? QStringLiteral(":/curriculum/") + name : QDir(folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read the curriculum file " + path.toStdString());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // Text that does not parse gives a null document, so this one test refuses broken JSON as well
    // as valid JSON such as an array.
    if (!document.isObject())
        throw std::runtime_error("the curriculum file " + path.toStdString() + " is not a JSON object");
    return document.object();
}

} // namespace

QJsonObject authoredCurriculum(const QString& folder) {
    return QJsonObject{{"structure", authoredCurriculumFile(folder, QStringLiteral("curriculum.v1.json"))},
                       {"copy", authoredCurriculumFile(folder, QStringLiteral("curriculum_copy.en.v1.json"))}};
}

} // namespace devservice
