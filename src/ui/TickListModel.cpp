/*
 * Serves a fixed list of tick rows to the view by role and lets the controller change a row's tick
 * and visibility. Each row index is checked against the list before every read or write, and rows
 * out of range read as false or empty. A setter emits dataChanged for only that row and role, and
 * only when the value actually changes.
 */
#include "TickListModel.h"

TickListModel::TickListModel(std::vector<TTickRow> rows, QObject *parent)
    : QAbstractListModel(parent), FRows(std::move(rows))
{}

int TickListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : count();
}

QVariant TickListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !valid(index.row()))
        return QVariant();
    // The row has already been checked by valid, so the size_t cast cannot wrap a negative index.
    const TTickRow &row = FRows[static_cast<size_t>(index.row())];
    switch (role) {
    case NameRole:
        return row.Name;
    case CaptionRole:
        return row.Caption;
    case DetailRole:
        return row.Detail;
    case CheckedRole:
        return row.Checked;
    case ShownRole:
        return row.Shown;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> TickListModel::roleNames() const
{
    // These names are the properties that the view's delegates bind to.
    return {{NameRole, "name"},
            {CaptionRole, "caption"},
            {DetailRole, "detail"},
            {CheckedRole, "checked"},
            {ShownRole, "shown"}};
}

bool TickListModel::IsChecked(int row) const
{
    return valid(row) && FRows[static_cast<size_t>(row)].Checked;
}

bool TickListModel::IsShown(int row) const
{
    return valid(row) && FRows[static_cast<size_t>(row)].Shown;
}

QString TickListModel::Caption(int row) const
{
    return valid(row) ? FRows[static_cast<size_t>(row)].Caption : QString();
}

void TickListModel::SetChecked(int row, bool checked)
{
    if (!valid(row) || FRows[static_cast<size_t>(row)].Checked == checked)
        return;
    FRows[static_cast<size_t>(row)].Checked = checked;
    changed(row, CheckedRole);
}

void TickListModel::SetShown(int row, bool shown)
{
    if (!valid(row) || FRows[static_cast<size_t>(row)].Shown == shown)
        return;
    FRows[static_cast<size_t>(row)].Shown = shown;
    changed(row, ShownRole);
}

void TickListModel::changed(int row, int role)
{
    const QModelIndex at = index(row);
    Q_EMIT dataChanged(at, at, {role});
}
