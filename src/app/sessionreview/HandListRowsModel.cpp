/*
 * Holds the rows as JSON and converts one to a variant when it is asked for, either through the
 * role or directly by index.
 */
#include "app/sessionreview/HandListRowsModel.h"

#include "app/screenmodel/ScreenModelVariant.h"

namespace oxa {

namespace {
constexpr int handRowRole = Qt::UserRole + 1;
}

HandListRowsModel::HandListRowsModel(QObject* parent) : QAbstractListModel(parent) {}

void HandListRowsModel::setRows(std::vector<Json> rows) {
    // Compared before the move replaces the old rows. A reset is sent even for an equal count,
    // while countChanged is kept for a real change.
    const bool countMoved = rows.size() != rows_.size();
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    if (countMoved) Q_EMIT countChanged();
}

QVariant HandListRowsModel::row(int index) const {
    if (index < 0 || index >= count()) return {};
    return variantFromJson(rows_[static_cast<size_t>(index)]);
}

// The list is flat, so a valid parent, meaning a row, has no children.
int HandListRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant HandListRowsModel::data(const QModelIndex& index, int role) const {
    if (role != handRowRole || !index.isValid()) return {};
    return row(index.row());
}

QHash<int, QByteArray> HandListRowsModel::roleNames() const { return {{handRowRole, "row"}}; }

} // namespace oxa
