#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace devservice {

// The folder the service keeps its state in, readable by a test and a person: JSON documents
// ("users.json", "tokens.json", "feedback.json", ...) and JSON-lines logs ("requests.jsonl",
// one line per request received, ...). The folder and its files are private to the user.
class ServiceState {
public:
    // Creates the folder when missing. Throws std::runtime_error when it cannot be made.
    explicit ServiceState(const QString& folder);

    const QString& folder() const { return folder_; }

    // A JSON document of the folder, or an empty object when it does not exist yet.
    QJsonObject document(const QString& name) const;
    // Replaces a document atomically.
    void save(const QString& name, const QJsonObject& document) const;
    // Replaces a file of the folder with these bytes, atomically.
    void saveBytes(const QString& name, const QByteArray& content) const;

    void appendLine(const QString& name, const QJsonObject& line) const;
    QJsonArray lines(const QString& name) const;

private:
    QString path(const QString& name) const;

    QString folder_;
};

} // namespace devservice
