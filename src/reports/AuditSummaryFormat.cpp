// Small pieces of the summary: figures, row shading, the session's duration, and the copy of the
// last summary in the data folder.
#include "AuditSummary.h"

#include "AtomicFile.h"
#include "AuditObj.h"
#include "Constants.h"
#include "Utils.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

qint64 RoundHalfToEven(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double floor = std::floor(value);
    const double fraction = value - floor;
    auto result = static_cast<qint64>(floor);
    if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0))
        ++result;
    return result;
}

QString PercentText(const ComplianceSubRecord &sub)
{
    if (sub.total == 0)
        return u"---"_s;
    return QString::number(RoundHalfToEven(sub.Percentage)) + u" %"_s;
}

QString ShadeAttribute(int n, const QString &colour)
{
    if (n % 2 == 0)
        return QString();
    return u"bgcolor=\""_s % colour % u'"';
}

QString SessionDurationText(const TAuditObj &audit)
{
    // The last change is the latest entry of the register (the final save) or, should the
    // register have been dropped, the latest stamped record.
    TDateTime end = 0;
    for (const TAuditTransactionObj &transaction : audit.Transactions())
        end = std::max(end, transaction.Time);
    for (qint32 page = 1; page <= AuditPages; ++page)
        for (qint32 item = 1; item <= ItemsPerPage; ++item)
            end = std::max(end, audit.Record(page, item).LastModified);
    const TDateTime start = audit.StartTime();
    if (start <= 0 || end < start)
        return u"---"_s;
    const qint64 seconds = std::llround((end - start) * SecondsPerDay * 1000) / 1000;
    // Half a second keeps the truncation to whole seconds in FormatElapsedTime on this second.
    return FormatElapsedTime((static_cast<double>(seconds) + 0.5) / SecondsPerDay, true).trimmed();
}

bool SaveAuditSummary(const QString &html, QString *error)
{
    const QByteArray bytes = QByteArrayLiteral("\xEF\xBB\xBF") + html.toUtf8();
    return WriteFileAtomically(DataFilePath(QString::fromUtf16(AuditSummaryFileName)), bytes,
                               error);
}
