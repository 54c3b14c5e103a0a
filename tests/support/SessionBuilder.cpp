/*
 * Builds test configurations and audit sessions by calling the TAuditObj setters in the order the
 * windows use. StartSession resets the audit and fills in its header first. Record then applies
 * observations one by one and moves the FixedClock on after each, so each observation gets its own
 * later time. The caller saves the session afterwards.
 */
#include "SessionBuilder.h"

using namespace Qt::StringLiterals;

namespace TestSupport {

bool InstallSummaryConfiguration(const QStringList &abbreviations)
{
    // An empty text means the file is missing or unreadable. In that case nothing is installed and
    // the result is false.
    QString text = QString::fromUtf8(ReadFile(DataFile(u"summary-hospital.ini"_s)));
    if (text.isEmpty())
        return false;
    text += u"\n[MOMENTS]\n"_s;
    for (qsizetype i = 0; i < abbreviations.size(); ++i)
        text += QString::number(i + 1) + u"=moment\n"_s;
    for (qsizetype i = 0; i < abbreviations.size(); ++i)
        text += u"\n[MOM"_s + QString::number(i + 1) + u"]\nMoment="_s + QString::number(i + 1) +
                u"\nAbbreviation="_s + abbreviations.at(i) + u"\nName=Moment "_s +
                QString::number(i + 1) + u'\n';
    return InstallConfiguration(text);
}

QStringList FiveMoments()
{
    return {u"BEF-PAT"_s, u"BEF-ASP"_s, u"AFT-BFL"_s, u"AFT-PAT"_s, u"AFT-TPS"_s};
}

void StartSession(TAuditObj &audit, qint32 auditor, const QDateTime &dateAndTime,
                  TMomentMethod method)
{
    // Clears the object first, so an audit object reused between tests keeps nothing from the
    // previous session.
    audit.ClearAll(true);
    audit.setAuditor(auditor);
    audit.setFacility(0);
    audit.setPatientCareArea(0);
    // Date and time are stored as two separate values: the day at 00:00, and the clock time on the
    // fixed date 1899-12-30.
    audit.setDate(DateTimeToFloat(QDateTime(dateAndTime.date(), QTime(0, 0))));
    audit.setTime(DateTimeToFloat(QDateTime(QDate(1899, 12, 30), dateAndTime.time())));
    audit.setMomentMethod(method);
    audit.setAutoStopDuration(25);
    audit.setStartTime(Now());
    audit.setSessionName(QString());
    audit.setActivePage(1);
}

void Record(TAuditObj &audit, FixedClock &clock, const Observation &o, int stepSeconds)
{
    // The page is set before the item setters because they are given only an item number.
    audit.setActivePage(o.page);
    // Only states that are wanted get set, and none are ever cleared. Defaults such as hcp -1,
    // letter 0, no moments and empty texts leave the item as it was.
    if (o.hcp >= 0)
        audit.SetHCP(o.item, o.hcp);
    if (o.letter != 0)
        audit.SetHCPLetter(o.item, o.letter);
    for (int moment : o.moments)
        audit.SetMomentState(o.item, moment, true);
    if (o.rub)
        audit.SetWashState(o.item, wtRub, true);
    if (o.wash)
        audit.SetWashState(o.item, wtWash, true);
    if (o.gloves)
        audit.SetGloveState(o.item, true);
    if (!o.note.isEmpty())
        audit.SetNote(o.item, o.note);
    if (!o.scratchPad.isEmpty())
        audit.SetScratchPadNote(o.item, o.scratchPad);
    // With the default of 20 s the clock moves 20000 ms. The 1000LL factor does the multiplication
    // in 64 bits.
    clock.AdvanceMSecs(stepSeconds * 1000LL);
}

void Record(TAuditObj &audit, FixedClock &clock, const QList<Observation> &observations,
            int stepSeconds)
{
    for (const Observation &o : observations)
        Record(audit, clock, o, stepSeconds);
}

void RecordWardAudit(TAuditObj &audit, FixedClock &clock)
{
    // Page 1: nurse A (items 1-4), physician B (items 5-8), therapist (items 9-12, nothing graded).
    Record(audit, clock,
           {
               {.page = 1,
                .item = 1,
                .hcp = 1,
                .letter = u'A',
                .moments = {1},
                .rub = true,
                .scratchPad = u"Gloves on at entry\r\nno rub after removing them\r\nreminded"_s},
               {.page = 1, .item = 2, .moments = {4}, .wash = true, .note = u"Sink by the door"_s},
               {.page = 1, .item = 3, .moments = {2}},
               {.page = 1, .item = 4, .moments = {1, 4}, .rub = true},
               {.page = 1, .item = 5, .hcp = 2, .letter = u'B', .moments = {5}, .rub = true},
               {.page = 1,
                .item = 6,
                .moments = {1},
                .note = u"Called to another bed\r\nreturned without hand hygiene"_s},
               {.page = 1, .item = 7, .moments = {3}, .wash = true},
               {.page = 1, .item = 9, .hcp = 3, .gloves = true},
               // Page 2: a second nurse, C.
               {.page = 2, .item = 1, .hcp = 1, .letter = u'C', .moments = {1}, .rub = true},
               {.page = 2, .item = 2, .moments = {4}},
           },
           45);
    // Ten observations at 45 s each plus the 30 s that follow put the clock 480 s after where it
    // started.
    audit.setComment(u"Busy morning round; two agency staff on the ward."_s);
    clock.AdvanceMSecs(30 * 1000);
}

} // namespace TestSupport
