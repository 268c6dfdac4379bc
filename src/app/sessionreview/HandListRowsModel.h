#pragma once

#ifndef Q_MOC_RUN
#include "support/Json.h"
#endif

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace oxa {

// The rows of a hand list for a ListView: each row's JSON reaches QML only when its delegate
// asks for it, so a list of thousands of hands costs what the visible rows cost. The single
// role is "row". Main thread only.
class HandListRowsModel final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A screen's view model makes its hand rows.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit HandListRowsModel(QObject* parent);

    int count() const { return static_cast<int>(rows_.size()); }
    const std::vector<Json>& rows() const { return rows_; }
    // Replaces every row.
    void setRows(std::vector<Json> rows);
    // The row's JSON as QML sees it; null outside the list.
    Q_INVOKABLE QVariant row(int index) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    std::vector<Json> rows_;
};

} // namespace oxa
