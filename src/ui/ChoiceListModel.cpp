/*
 * Keeps a flat list of choices for a view: Add appends one row inside insert notices, Clear resets
 * the whole list, and CheckOnly moves the check mark, telling the view only of rows whose mark
 * really changed. At and CheckedRow read the list back, and countChanged follows each change in
 * size.
 */
#include "ChoiceListModel.h"

TChoiceListModel::TChoiceListModel(QObject *parent) : QAbstractListModel(parent) {}

int TChoiceListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant TChoiceListModel::data(const QModelIndex &index, int role) const
{
    const Item *item = index.isValid() ? At(index.row()) : nullptr;
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case TextRole:
        return item->Text;
    case TagRole:
        return item->Tag;
    case CheckedRole:
        return item->Checked;
    default:
        return {};
    }
}

QHash<int, QByteArray> TChoiceListModel::roleNames() const
{
    return {{TextRole, "text"}, {TagRole, "tag"}, {CheckedRole, "checked"}};
}

void TChoiceListModel::Clear()
{
    // An empty list skips the reset, so neither the view nor the count's listeners hear of a
    // change that did not happen.
    if (FItems.isEmpty())
        return;
    beginResetModel();
    FItems.clear();
    endResetModel();
    Q_EMIT countChanged();
}

void TChoiceListModel::Add(const QString &text, int tag, bool checked)
{
    const int row = count();
    beginInsertRows(QModelIndex(), row, row);
    FItems.append(Item{text, tag, checked});
    endInsertRows();
    Q_EMIT countChanged();
}

const TChoiceListModel::Item *TChoiceListModel::At(int row) const
{
    return row >= 0 && row < FItems.size() ? &FItems[row] : nullptr;
}

void TChoiceListModel::CheckOnly(int row)
{
    for (int i = 0; i < count(); ++i) {
        const bool checked = i == row;
        // Rows already in the wanted state are skipped: checking the row already checked emits no
        // dataChanged at all.
        if (FItems[i].Checked == checked)
            continue;
        FItems[i].Checked = checked;
        const QModelIndex changed = index(i);
        Q_EMIT dataChanged(changed, changed, {CheckedRole});
    }
}

int TChoiceListModel::CheckedRow() const
{
    for (int i = 0; i < count(); ++i)
        if (FItems[i].Checked)
            return i;
    return -1;
}
