/*
 * Holds rows as positional value lists whose column i is named by role i. data maps role
 * Qt::UserRole + 1 + i to that column, and get builds the same mapping for one row as a map keyed
 * by role name.
 */
#include "ReportListModel.h"

TReportListModel::TReportListModel(QByteArrayList roles, QObject *parent)
    : QAbstractListModel(parent), FRoles(std::move(roles))
{}

int TReportListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant TReportListModel::data(const QModelIndex &index, int role) const
{
    // For example the third role name is role Qt::UserRole + 3, field 2. A row shorter than the
    // role list gives an empty value through value() rather than failing.
    const int field = role - Qt::UserRole - 1;
    if (!index.isValid() || index.row() >= count() || field < 0 || field >= FRoles.size())
        return QVariant();
    return FRows.at(index.row()).value(field);
}

QHash<int, QByteArray> TReportListModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (qsizetype i = 0; i < FRoles.size(); ++i)
        names.insert(Qt::UserRole + 1 + static_cast<int>(i), FRoles.at(i));
    return names;
}

void TReportListModel::Reset(QList<QVariantList> rows)
{
    const int before = count();
    beginResetModel();
    FRows = std::move(rows);
    endResetModel();
    // countChanged only when the number of rows differs; the reset already tells views that the
    // contents changed.
    if (count() != before)
        Q_EMIT countChanged();
}

QVariantMap TReportListModel::get(int row) const
{
    QVariantMap fields;
    if (row < 0 || row >= count())
        return fields;
    for (qsizetype i = 0; i < FRoles.size(); ++i)
        fields.insert(QString::fromLatin1(FRoles.at(i)), FRows.at(row).value(i));
    return fields;
}
