// Pass or fail of one observation and the compliance totals of a session: an opportunity passes
// when the provider rubbed or washed.
#include "AuditObj.h"

namespace {
constexpr TIndicator Indicators[] = {iAll, iOne, iTwo, iThree, iFour, iFive};

TPassFailState passFail(const TAuditRecord &rec, TIndicator moment)
{
    const bool applies = moment == iAll ? rec.AnyMoment() : rec.Moment(moment);
    if (!applies)
        return pfIncomplete;
    return rec.RUB || rec.WASH ? pfPass : pfFail;
}
} // namespace

TPassFailState TAuditObj::GetPassFailState(qint32 Item, TIndicator Moment) const
{
    return passFail(activeRecord(Item), Moment);
}

TPassFailState TAuditObj::GetPassFailState(qint32 Page, qint32 Item, TIndicator Moment) const
{
    return passFail(Record(Page, Item), Moment);
}

TComplianceObj TAuditObj::GetCompliance(qint32 ProviderIndex) const
{
    TComplianceObj result;
    for (qint32 page = 1; page <= AuditPages; ++page) {
        for (qint32 item = 1; item <= ItemsPerPage; ++item) {
            if (ProviderIndex != -1 && GetHCPType(page, item) != ProviderIndex)
                continue;
            const TAuditRecord &rec = Record(page, item);
            for (const TIndicator indicator : Indicators) {
                const TPassFailState state = passFail(rec, indicator);
                if (state == pfIncomplete)
                    continue;
                ComplianceSubRecord &sub = result.forIndicator(indicator);
                ++sub.total;
                if (state == pfPass)
                    ++sub.Pass;
            }
        }
    }
    for (const TIndicator indicator : Indicators) {
        ComplianceSubRecord &sub = result.forIndicator(indicator);
        if (sub.Pass > 0 && sub.total > 0)
            sub.Percentage = static_cast<double>(sub.Pass) / sub.total * 100;
    }
    result.Loaded = result.total.total > 0;
    return result;
}
