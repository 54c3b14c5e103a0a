// Pass or fail of one observation and the compliance totals of a session: an opportunity passes
// when the provider rubbed or washed.
#include "AuditObj.h"

namespace {
// Scores each observation against the overall indicator and each of the five moments, then sums
// the scores for a session. CountObservation asks PassFailState about every indicator, skips those
// that do not apply, and adds to total and Pass. FinishCompliance turns those sums into
// percentages, so GetCompliance must call it last, after walking every slot.
constexpr TIndicator Indicators[] = {iAll, iOne, iTwo, iThree, iFour, iFive};
} // namespace

TPassFailState PassFailState(const TAuditRecord &rec, TIndicator indicator)
{
    // iAll applies when any moment is set, and every other indicator only when its own moment is
    // set, so one observation can count for several moments at once.
    const bool applies = indicator == iAll ? rec.AnyMoment() : rec.Moment(indicator);
    if (!applies)
        return pfIncomplete;
    return rec.RUB || rec.WASH ? pfPass : pfFail;
}

void CountObservation(TComplianceObj &figures, const TAuditRecord &rec)
{
    for (const TIndicator indicator : Indicators) {
        const TPassFailState state = PassFailState(rec, indicator);
        if (state == pfIncomplete)
            continue;
        ComplianceSubRecord &sub = figures.forIndicator(indicator);
        ++sub.total;
        if (state == pfPass)
            ++sub.Pass;
    }
}

void FinishCompliance(TComplianceObj &figures)
{
    for (const TIndicator indicator : Indicators) {
        ComplianceSubRecord &sub = figures.forIndicator(indicator);
        // Percentage of passes, e.g. 3 passes of 4 give 75; a sum with no pass or no total stays 0
        // instead of dividing by zero.
        sub.Percentage =
            sub.Pass > 0 && sub.total > 0 ? static_cast<double>(sub.Pass) / sub.total * 100 : 0;
    }
    figures.Loaded = figures.total.total > 0;
}

TPassFailState TAuditObj::GetPassFailState(qint32 Item, TIndicator Moment) const
{
    return PassFailState(activeRecord(Item), Moment);
}

TPassFailState TAuditObj::GetPassFailState(qint32 Page, qint32 Item, TIndicator Moment) const
{
    return PassFailState(Record(Page, Item), Moment);
}

TComplianceObj TAuditObj::GetCompliance(qint32 ProviderIndex) const
{
    TComplianceObj result;
    for (qint32 page = 1; page <= AuditPages; ++page) {
        for (qint32 item = 1; item <= ItemsPerPage; ++item) {
            // -1 takes every observation; otherwise the value is compared with the provider that
            // GetHCPType reports, which outside single-observation mode is that of the group's
            // head item.
            if (ProviderIndex == -1 || GetHCPType(page, item) == ProviderIndex)
                CountObservation(result, Record(page, item));
        }
    }
    FinishCompliance(result);
    return result;
}
