#pragma once

// moc cannot parse the standard library's concepts, which the JSON headers pull in.
#ifndef Q_MOC_RUN
#include "application/importsetup/AddPokerAccountPresentation.h"
#endif

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace oxa {

// What the add-account sheet shows for the name typed so far: worked out afresh whenever the
// site, the name or the existing labels change, and once more on every submission.
class AddPokerAccountSheetPresentation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The detected site's stored value ("pokerstars", "ggpoker", "coinpoker").
    Q_PROPERTY(QString site MEMBER site_ WRITE setSite NOTIFY inputChanged)
    Q_PROPERTY(QString name MEMBER name_ WRITE setName NOTIFY inputChanged)
    Q_PROPERTY(QStringList existingLabels MEMBER existingLabels_ WRITE setExistingLabels NOTIFY inputChanged)
    // The folder or file the hands come from: {url, isSingleFile}.
    Q_PROPERTY(QVariant source MEMBER source_ WRITE setSource NOTIFY inputChanged)

    // {title, placeholder, explanation, validationMessage?, normalizedName?}.
    Q_PROPERTY(QVariant presentation READ presentation NOTIFY presentationChanged)
    // The source's last path component and its full path.
    Q_PROPERTY(QString sourceName READ sourceName NOTIFY inputChanged)
    Q_PROPERTY(QString sourcePath READ sourcePath NOTIFY inputChanged)
    Q_PROPERTY(bool isSingleFile READ isSingleFile NOTIFY inputChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY presentationChanged)
    // The fixed texts of the import setup screens.
    Q_PROPERTY(QVariant copy READ copy CONSTANT)

public:
    explicit AddPokerAccountSheetPresentation(QObject* parent = nullptr);

    void setSite(const QString& value);
    void setName(const QString& value);
    void setExistingLabels(const QStringList& value);
    void setSource(const QVariant& value);

    QVariant presentation() const;
    QString sourceName() const;
    QString sourcePath() const;
    bool isSingleFile() const;
    bool canAdd() const { return current().normalizedName.has_value(); }
    QVariant copy() const;

    // The name to add, from the presentation worked out now; "" when it cannot be added.
    Q_INVOKABLE QString submission() const;

    AddPokerAccountPresentation current() const;

Q_SIGNALS:
    void inputChanged();
    void presentationChanged();

private:
    template <typename Value> void assign(Value& field, const Value& value);

    QString site_;
    QString name_;
    QStringList existingLabels_;
    QVariant source_;
};

} // namespace oxa
