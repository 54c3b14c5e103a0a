#include "ReportFixture.h"

#include "AuditObj.h"
#include "AutosaveRecovery.h"
#include "Constants.h"
#include "SessionBuilder.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace TestSupport {

namespace {

struct Timed
{
    qint32 item = 1;
    qint32 seconds = 0;
};

// Records the observations, times the hand actions, saves the session as Stop does and returns
// its name.
QString Save(FixedClock &clock, qint32 auditor, const QDateTime &when, qint32 facility,
             qint32 careArea, const QList<Observation> &observations,
             const QList<Timed> &timers = {})
{
    TAuditObj audit;
    StartSession(audit, auditor, when);
    audit.setFacility(facility);
    audit.setPatientCareArea(careArea);
    Record(audit, clock, observations);
    audit.setActivePage(1);
    for (const Timed &timer : timers) {
        audit.SetTimeStart(timer.item);
        audit.SetTimeEnd(timer.item, timer.seconds);
    }
    audit.SaveAudit(u".nubo"_s);
    return audit.StoredSessionName();
}

} // namespace

ReportFixture WriteReportSessions(FixedClock &clock)
{
    ReportFixture fixture;
    QString discarded;
    // Facility 0, unit 0, in February: 2 passes of 3 opportunities, hand actions of 8 and 15 s.
    fixture.February = Save(clock, 0, QDateTime(QDate(2026, 2, 10), QTime(9, 30)), 0, 0,
                            {{.item = 1, .hcp = 1, .letter = u'A', .moments = {1}, .rub = true},
                             {.item = 2, .moments = {4}},
                             {.item = 5,
                              .hcp = 2,
                              .letter = u'B',
                              .moments = {1, 4},
                              .wash = true,
                              .note = u"Said \"later\", then washed"_s}},
                            {{1, 8}, {5, 15}});
    // The same unit in March, by the second auditor: 1 of 2, a hand action of 25 s.
    fixture.March = Save(clock, 1, QDateTime(QDate(2026, 3, 3), QTime(14, 0)), 0, 0,
                         {{.item = 1,
                           .hcp = 1,
                           .letter = u'C',
                           .moments = {1},
                           .rub = true,
                           .note = u"H\u00e4nde desinfiziert\r\nzweite Zeile"_s},
                          {.item = 2, .moments = {2}}},
                         {{1, 25}});
    // Unit 1 of facility 0, uploaded and set aside: 1 of 1 at moment 5.
    const QString uploaded = Save(clock, 0, QDateTime(QDate(2026, 3, 5), QTime(8, 0)), 0, 1,
                                  {{.item = 5, .hcp = 2, .moments = {5}, .rub = true}});
    QFile::rename(DataFilePath(uploaded + u".nubo"_s), DataFilePath(uploaded + u".bak"_s));
    DeleteAuditHeader(uploaded);
    // Unit 0 of facility 1: one missed opportunity.
    const QString other = Save(clock, 0, QDateTime(QDate(2026, 3, 9), QTime(11, 0)), 1, 0,
                               {{.item = 1, .hcp = 1, .moments = {1}}});

    // A copy of the March session set aside as well: the waiting one counts, once.
    QFile::copy(DataFilePath(fixture.March + u".nubo"_s), DataFilePath(fixture.March + u".bak"_s));
    // A session cut off inside its observations.
    fixture.Damaged = DataFilePath(u"Damaged.nubo"_s);
    const QByteArray whole = ReadFile(DataFilePath(fixture.February + u".nubo"_s));
    WriteFile(fixture.Damaged, whole.left(200));
    // The autosave of an audit that was discarded after an interruption, set aside: not counted.
    {
        TAuditObj discardedAudit;
        StartSession(discardedAudit, 1, QDateTime(QDate(2026, 3, 10), QTime(11, 0)));
        Record(discardedAudit, clock, {{.item = 1, .hcp = 1, .moments = {1}, .rub = true}});
        discardedAudit.SaveAutosave();
        SetAutosaveAside(discardedAudit.StoredSessionName());
        discarded = DataFilePath(discardedAudit.StoredSessionName() + u".bak"_s);
    }

    fixture.Files = {DataFilePath(fixture.February + u".nubo"_s),
                     DataFilePath(fixture.March + u".nubo"_s),
                     DataFilePath(fixture.March + u".bak"_s),
                     DataFilePath(uploaded + u".bak"_s),
                     DataFilePath(other + u".nubo"_s),
                     fixture.Damaged,
                     discarded};
    fixture.Files.sort();
    return fixture;
}

} // namespace TestSupport
