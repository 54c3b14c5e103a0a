// Observation timers: how long a provider's hand hygiene took. A timer runs while its start is
// set and its end is not.
#include "AuditObj.h"

#include <cmath>

namespace {
// A timer nobody stopped ends this long after its start, whatever limit found it abandoned.
constexpr double AbandonedTimerSeconds = 25;

bool isRunning(const TAuditRecord &rec)
{
    return rec.TimerStart > 0 && rec.TimerEnd == 0;
}
} // namespace

void TAuditObj::SetTimeStart(qint32 Item)
{
    const TDateTime now = Now();
    if (TAuditRecord *rec = logChange(Item, aaTimerStart, FloatToText(now))) {
        rec->TimerStart = DropMilliseconds(now);
        rec->TimerEnd = 0;
        stamp(*rec);
    }
}

void TAuditObj::SetTimeEnd(qint32 Item, qint32 Duration)
{
    const TDateTime now = Now();
    if (TAuditRecord *rec = logChange(Item, aaTimerStop, FloatToText(now))) {
        if (Duration == 0) {
            rec->TimerEnd = now;
        } else {
            rec->TimerEnd = rec->TimerStart + Duration / SecondsPerDay;
            stamp(*rec);
        }
    }
}

void TAuditObj::ResetTimer(qint32 Item)
{
    if (TAuditRecord *rec = logChange(Item, aaTimerReset, QStringLiteral("0"))) {
        rec->TimerStart = 0;
        rec->TimerEnd = 0;
        stamp(*rec);
    }
}

bool TAuditObj::IsTimerRunning(qint32 Item) const
{
    return isRunning(activeRecord(Item));
}

TDateTime TAuditObj::GetTimerStartTime(qint32 Item) const
{
    return activeRecord(Item).TimerStart;
}

TDateTime TAuditObj::GetTimerStartTime(qint32 Page, qint32 Item) const
{
    return Record(Page, Item).TimerStart;
}

TDateTime TAuditObj::GetTimerEndTime(qint32 Item) const
{
    return activeRecord(Item).TimerEnd;
}

TDateTime TAuditObj::GetTimerEndTime(qint32 Page, qint32 Item) const
{
    return Record(Page, Item).TimerEnd;
}

TDateTime TAuditObj::GetDuration(qint32 Item) const
{
    const TAuditRecord &rec = activeRecord(Item);
    return rec.TimerEnd - rec.TimerStart;
}

TDateTime TAuditObj::GetDuration(qint32 Page, qint32 Item) const
{
    const TAuditRecord &rec = Record(Page, Item);
    return rec.TimerEnd - rec.TimerStart;
}

void TAuditObj::StopAllTimers()
{
    StopAllTimers(Now());
}

void TAuditObj::StopAllTimers(TDateTime End)
{
    for (auto &page : fAuditArray)
        for (TAuditRecord &rec : page)
            if (isRunning(rec))
                rec.TimerEnd = qMax(End, rec.TimerStart);
}

void TAuditObj::KillAbandonedTimers()
{
    const TDateTime now = DropMilliseconds(Now());
    const qint64 limitMsecs =
        (FAutoStopDuration > 0 ? FAutoStopDuration : qint64(AbandonedTimerSeconds)) * 1000;
    for (auto &page : fAuditArray) {
        for (TAuditRecord &rec : page) {
            // Compared in whole milliseconds, so a timer exactly at the limit is not over it
            // by a rounding error of the day fractions.
            if (isRunning(rec) &&
                std::llround((now - rec.TimerStart) * SecondsPerDay * 1000) > limitMsecs)
                rec.TimerEnd = rec.TimerStart + AbandonedTimerSeconds / SecondsPerDay;
        }
    }
}
