/*
 * Turns one audit into the figures read out after a session. BuildSessionResult takes the overall
 * compliance from GetCompliance(-1), adds a row for each moment 1 to 5 and each provider-type
 * position that had opportunities, and reads the hand-action times from the records' timers. Every
 * row is made by one helper, so its text and its few-opportunities flag are always formed alike.
 * The text helpers turn the times and the mark's meaning into sentences.
 */
#include "SessionResult.h"

#include "AuditObj.h"
#include "ComplianceInterval.h"
#include "DateTimeFloat.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The text and the few flag are both derived from the same total, so a row's words and its mark
// always agree.
TResultFigure figure(const QString &name, const ComplianceSubRecord &sub)
{
    TResultFigure result;
    result.Name = name;
    result.Pass = sub.Pass;
    result.Opportunities = sub.total;
    result.Text = FormatComplianceWithInterval(sub.Pass, sub.total);
    result.Few = IsFewOpportunities(sub.total);
    return result;
}

THandActionTimes handActionTimes(const TAuditObj &audit)
{
    QList<double> seconds;
    for (qint32 page = 1; page <= AuditPages; ++page)
        for (qint32 item = 1; item <= ItemsPerPage; ++item) {
            const TAuditRecord &rec = audit.Record(page, item);
            // Only a timer that was started and stopped measured an action; saving stops the
            // ones still running.
            if (rec.TimerStart > 0 && rec.TimerEnd >= rec.TimerStart)
                seconds.append((rec.TimerEnd - rec.TimerStart) * SecondsPerDay);
        }
    THandActionTimes times;
    times.Timed = static_cast<qint32>(seconds.size());
    // Stored times are whole milliseconds; compared at that precision a 20.000 s action counts.
    times.ReachedTarget =
        static_cast<qint32>(std::count_if(seconds.cbegin(), seconds.cend(), [](double s) {
            // For example, a stored 19.9996 s rounds to 20000 ms and counts, while 19.9994 s
            // rounds to 19999 ms and does not.
            return std::round(s * 1000) >= HandActionTargetSeconds * 1000;
        }));
    times.MedianSeconds = MedianSeconds(seconds);
    return times;
}

} // namespace

QString ProviderTypeName(const TAuditObj &audit, qint32 position)
{
    const auto &types = audit.HCPTypeList();
    // A position outside the list, or an empty slot, gives the empty name before the first-entry
    // rule is checked.
    if (position < 0 || static_cast<size_t>(position) >= types.size() || !types[position])
        return QString();
    if (position == 0)
        return u"No provider type"_s;
    return types[position]->HCPName();
}

TSessionResult BuildSessionResult(const TAuditObj &audit)
{
    TSessionResult result;
    const TComplianceObj all = audit.GetCompliance(-1);
    result.Overall = figure(u"Overall"_s, all.total);

    const auto &moments = audit.MomentList();
    // Indicators are numbered 1 to 5 and the moment list from 0, hence k - 1. When the list is
    // shorter than k there is no moment, and the row is named "Moment k".
    for (qint32 k = 1; k <= 5; ++k) {
        const ComplianceSubRecord &sub = all.forIndicator(static_cast<TIndicator>(k));
        if (sub.total == 0)
            continue;
        const TMomentObj *moment =
            static_cast<size_t>(k) <= moments.size() ? moments[k - 1].get() : nullptr;
        const QString abbreviation = moment ? moment->Abbreviation() : QString();
        const QString name =
            abbreviation.isEmpty() ? QString(u"Moment "_s + QString::number(k)) : abbreviation;
        TResultFigure row = figure(name, sub);
        // The full name goes to Detail only when it differs from the name already shown.
        if (moment && moment->FullName() != abbreviation)
            row.Detail = moment->FullName();
        result.Moments.append(row);
    }

    const auto &types = audit.HCPTypeList();
    // Every position is asked, the first one (no type chosen) included, so observations without a
    // type still get a row.
    for (size_t i = 0; i < types.size(); ++i) {
        const TComplianceObj c = audit.GetCompliance(static_cast<qint32>(i));
        if (c.total.total > 0)
            result.Providers.append(
                figure(ProviderTypeName(audit, static_cast<qint32>(i)), c.total));
    }
    result.HandActions = handActionTimes(audit);
    return result;
}

double MedianSeconds(QList<double> seconds)
{
    if (seconds.isEmpty())
        return 0;
    // The list is a copy, so sorting leaves the caller's order alone. 12, 18, 21, 25 give middle 2
    // and (18 + 21) / 2 = 19.5; 12, 18, 25 give the value at 1, which is 18.
    std::sort(seconds.begin(), seconds.end());
    const qsizetype middle = seconds.size() / 2;
    if (seconds.size() % 2 == 1)
        return seconds.at(middle);
    return (seconds.at(middle - 1) + seconds.at(middle)) / 2;
}

QString SecondsText(double seconds)
{
    const double tenths = std::round(seconds * 10) / 10;
    // Rounding to tenths first decides the format: 19.46 becomes 19.5 and shows "19.5 s"; 19.96
    // becomes 20.0, which is whole, and shows "20 s".
    const bool whole = std::fmod(tenths, 1.0) == 0;
    return QString::number(tenths, 'f', whole ? 0 : 1) + u" s"_s;
}

QString HandActionText(const THandActionTimes &times)
{
    if (times.Timed == 0)
        return u"No hand action was timed."_s;
    return QString::number(times.Timed) + u" timed, median "_s + SecondsText(times.MedianSeconds) +
           u", "_s + QString::number(times.ReachedTarget) + u" of "_s +
           QString::number(times.Timed) + u" reached "_s + SecondsText(HandActionTargetSeconds);
}

QString FewOpportunitiesNote()
{
    return u"Figures marked \u201C"_s + QString::fromUtf16(FewOpportunitiesMark) +
           u"\u201D rest on fewer than "_s + QString::number(FewOpportunitiesThreshold) +
           u" opportunities. The range in brackets is the 95 % confidence interval: where the "
           u"true compliance most likely lies."_s;
}
