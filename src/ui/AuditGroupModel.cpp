/*
 * Filters the item model down to one provider group's four item rows, or to its head row alone;
 * changing either property re-runs the filter.
 */
#include "AuditGroupModel.h"

TAuditGroupModel::TAuditGroupModel(QObject *parent) : QSortFilterProxyModel(parent) {}

void TAuditGroupModel::setGroup(int value)
{
    if (FGroup == value)
        return;
    FGroup = value;
    invalidateFilter();
    Q_EMIT groupChanged();
}

void TAuditGroupModel::setHeadOnly(bool value)
{
    if (FHeadOnly == value)
        return;
    FHeadOnly = value;
    invalidateFilter();
    Q_EMIT headOnlyChanged();
}

bool TAuditGroupModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    // Source rows are items 1..16 in order; group g holds items 4g-3 .. 4g.
    if (sourceRow / 4 + 1 != FGroup)
        return false;
    // Head rows are the first of each group's four, source rows 0, 4, 8 and 12; for example, group
    // 2 takes source rows 4..7.
    return !FHeadOnly || sourceRow % 4 == 0;
}
