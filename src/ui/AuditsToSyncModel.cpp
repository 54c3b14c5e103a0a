/*
 * Lists the audits waiting to be synced, one row each, and formats an audit's date and compliance
 * text for them. Rows change only through Clear, Add and RemoveAt; each wraps its change in the
 * model's begin/end notifications and then emits countChanged, and At provides the bounds check
 * the readers use.
 */
#include "AuditsToSyncModel.h"

#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

QString AuditDateText(TDateTime Date, TDateTime Time, TDateTime Now)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Date and Now are counts of days; under one day shows the hour and minute, and anything older
    // shows only the month and year.
    if (Now - Date < 1.0)
        return english.toString(FloatToDateTime(Time).time(), u"hh:mm AP"_s);
    return english.toString(FloatToDateTime(Date).date(), u"MM/yyyy"_s);
}

QString ComplianceText(const ComplianceSubRecord &Total)
{
    // Inconsistent or non-finite totals show the placeholder; Pass 3 of total 4 at 75 shows "(3/4)
    // 75 %", with at most three significant digits.
    if (Total.total <= 0 || Total.Pass < 0 || Total.Pass > Total.total ||
        !std::isfinite(Total.Percentage))
        return u"---/---"_s;
    // The general number format of the user's regional settings.
    return u'(' + QString::number(Total.Pass) + u'/' + QString::number(Total.total) + u") "_s +
           QLocale::system().toString(Total.Percentage, 'g', 3) + u" %"_s;
}

TAuditsToSyncModel::TAuditsToSyncModel(QObject *parent) : QAbstractListModel(parent) {}

int TAuditsToSyncModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant TAuditsToSyncModel::data(const QModelIndex &index, int role) const
{
    // At checks the row, so an index outside the list returns an empty value.
    const TAuditsToSyncItem *item = At(index.row());
    if (!item || index.parent().isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    // The display role gives the session name too.
    case SessionNameRole:
        return item->SessionName;
    case HospitalAndUnitRole:
        return item->HospitalAndUnit;
    case AuditorNameRole:
        return item->AuditorName;
    case DateRole:
        return item->Date;
    case ComplianceRole:
        return item->Compliance;
    case UnreadableRole:
        return item->Unreadable;
    case ProblemRole:
        return item->Problem;
    default:
        return {};
    }
}

QHash<int, QByteArray> TAuditsToSyncModel::roleNames() const
{
    return {{SessionNameRole, "SessionName"}, {HospitalAndUnitRole, "HospitalAndUnit"},
            {AuditorNameRole, "auditorName"}, {DateRole, "date"},
            {ComplianceRole, "compliance"},   {UnreadableRole, "unreadable"},
            {ProblemRole, "problem"}};
}

void TAuditsToSyncModel::Clear()
{
    // An empty model skips the reset and the count signal.
    if (FItems.isEmpty())
        return;
    beginResetModel();
    FItems.clear();
    endResetModel();
    Q_EMIT countChanged();
}

void TAuditsToSyncModel::Add(const TAuditsToSyncItem &item)
{
    // New items always go at the end.
    const int row = count();
    beginInsertRows(QModelIndex(), row, row);
    FItems.append(item);
    endInsertRows();
    Q_EMIT countChanged();
}

void TAuditsToSyncModel::RemoveAt(int row)
{
    // A row outside the list is ignored without any signal.
    if (!At(row))
        return;
    beginRemoveRows(QModelIndex(), row, row);
    FItems.removeAt(row);
    endRemoveRows();
    Q_EMIT countChanged();
}

const TAuditsToSyncItem *TAuditsToSyncModel::At(int row) const
{
    return row >= 0 && row < count() ? &FItems.at(row) : nullptr;
}
