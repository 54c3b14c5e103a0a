/*
 * Serves selection rows to QML. data reads each row through Row, which checks the position, and
 * SetRows swaps in a new list with one model reset.
 */
#include "SelectionListModel.h"

int SelectionListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant SelectionListModel::data(const QModelIndex &index, int role) const
{
    const TSelectionRow *row = index.isValid() ? Row(index.row()) : nullptr;
    if (!row)
        return QVariant();
    switch (role) {
    case CaptionRole:
        return row->Caption;
    case DetailRole:
        return row->Detail;
    case TagRole:
        return row->Tag;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> SelectionListModel::roleNames() const
{
    return {{CaptionRole, "caption"}, {DetailRole, "detail"}, {TagRole, "tag"}};
}

const TSelectionRow *SelectionListModel::Row(int row) const
{
    return row >= 0 && row < count() ? &FRows[static_cast<size_t>(row)] : nullptr;
}

void SelectionListModel::SetRows(std::vector<TSelectionRow> rows)
{
    // Measured before the move empties the argument. Replacing 3 rows with 3 others resets the
    // view but emits no countChanged.
    const bool countChanges = rows.size() != FRows.size();
    beginResetModel();
    FRows = std::move(rows);
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}
