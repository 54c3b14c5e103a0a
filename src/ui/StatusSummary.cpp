/*
 * Keeps the status page's texts current. The constructor relays row inserts, removals and resets
 * of the audits-to-sync model as changed, so waitingCount and waiting are read fresh from its row
 * count. SetSignedIn emits changed only when the text it composes differs from the current one.
 */
#include "StatusSummary.h"

using namespace Qt::StringLiterals;

TStatusSummary::TStatusSummary(const QAbstractItemModel *auditsToSync, QObject *parent)
    : QObject(parent), FAuditsToSync(auditsToSync)
{
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(auditsToSync, signal, this, &TStatusSummary::changed);
    connect(auditsToSync, &QAbstractItemModel::modelReset, this, &TStatusSummary::changed);
}

void TStatusSummary::SetSignedIn(const QString &userName, const QString &fullName)
{
    QString text = u"Signed in as "_s + userName;
    if (!fullName.isEmpty() && fullName != userName)
        text += u" ("_s + fullName + u')';
    // An unchanged text emits nothing.
    if (FSignedIn == text)
        return;
    FSignedIn = text;
    Q_EMIT changed();
}

QString TStatusSummary::waiting() const
{
    const int count = waitingCount();
    if (count == 0)
        return u"No audits wait for upload."_s;
    if (count == 1)
        return u"1 audit waits for upload."_s;
    return QString::number(count) + u" audits wait for upload."_s;
}
