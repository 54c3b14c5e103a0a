/*
 * Serves a session result's figures to QML as a flat list. rowCount and data read the stored rows,
 * roleNames gives the names QML binds to, and SetRows replaces the whole list with one model
 * reset.
 */
#include "ResultFigureModel.h"

TResultFigureModel::TResultFigureModel(QObject *parent) : QAbstractListModel(parent) {}

int TResultFigureModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant TResultFigureModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return QVariant();
    const TResultFigure &row = FRows.at(index.row());
    switch (role) {
    case NameRole:
        return row.Name;
    case DetailRole:
        return row.Detail;
    case FigureRole:
        return row.Text;
    case FewRole:
        return row.Few;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> TResultFigureModel::roleNames() const
{
    return {{NameRole, "name"}, {DetailRole, "detail"}, {FigureRole, "figure"}, {FewRole, "few"}};
}

void TResultFigureModel::SetRows(const QList<TResultFigure> &rows)
{
    beginResetModel();
    FRows = rows;
    endResetModel();
    // Emitted on every SetRows, even when the new list has as many rows as the old one.
    Q_EMIT countChanged();
}
