/*
 * Keeps JSON documents, raw byte files and JSON-lines logs in one folder, opening the file anew in
 * every call, so nothing is cached and a read sees what is on disk. Whole documents go through
 * saveBytes(), while logs grow in place through appendLine() and come back through lines(). A file
 * that does not open reads as empty, whereas a write that cannot open its file throws.
 */
#include "ServiceState.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

#include <stdexcept>

namespace devservice {
namespace {
constexpr QFileDevice::Permissions privateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

// The absolute path is fixed here, so a later change of working directory does not move the state.
ServiceState::ServiceState(const QString& folder) : folder_(QDir(folder).absolutePath()) {
    if (!QDir().mkpath(folder_))
        throw std::runtime_error("Cannot create the state folder " + folder_.toStdString());
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString ServiceState::path(const QString& name) const { return QDir(folder_).filePath(name); }

QJsonObject ServiceState::document(const QString& name) const {
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

void ServiceState::save(const QString& name, const QJsonObject& document) const {
    saveBytes(name, QJsonDocument(document).toJson(QJsonDocument::Indented));
}

void ServiceState::saveBytes(const QString& name, const QByteArray& content) const {
    QSaveFile file(path(name));
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("Cannot write " + path(name).toStdString());
    // Set before commit(), so the file never appears under its final name with wider permissions.
    file.setPermissions(privateFile);
    file.write(content);
    // commit() also fails when an earlier write() did, so this one check covers both.
    if (!file.commit()) throw std::runtime_error("Cannot write " + path(name).toStdString());
}

void ServiceState::appendLine(const QString& name, const QJsonObject& line) const {
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw std::runtime_error("Cannot write " + path(name).toStdString());
    file.setPermissions(privateFile);
    // Compact JSON holds no line breaks, which lines() relies on to read one record per line.
    file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}

QJsonArray ServiceState::lines(const QString& name) const {
    QJsonArray result;
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly)) return result;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (!line.isEmpty()) result.append(QJsonDocument::fromJson(line).object());
    }
    return result;
}

} // namespace devservice
