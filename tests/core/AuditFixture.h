// One audit object in a private home with a fixed clock, for the session, timer and compliance
// tests.
#pragma once

#include "AuditObj.h"
#include "TestSupport.h"

#include <QStringList>

#include <memory>

struct AuditFixture
{
    // The configuration text is installed before the object reads it; an empty text leaves the
    // home without a configuration file.
    explicit AuditFixture(const QString &configuration = QString(),
                          const QDateTime &start = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)))
        : Clock(start)
    {
        if (!configuration.isEmpty())
            TestSupport::InstallConfiguration(configuration);
        Audit = std::make_unique<TAuditObj>();
    }

    // Moves the clock and returns the new current time as the model stores it.
    TDateTime Advance(qint64 msecs)
    {
        Clock.AdvanceMSecs(msecs);
        return Now();
    }

    TestSupport::TempHome Home;
    TestSupport::FixedClock Clock;
    std::unique_ptr<TAuditObj> Audit;
};

// The register as "action|item|page|setting" lines, so a comparison names the first difference.
inline QStringList RegisterLines(const TAuditObj &audit)
{
    QStringList lines;
    for (const TAuditTransactionObj &entry : audit.Transactions())
        lines << QString::number(entry.Action) + u'|' + QString::number(entry.Item) + u'|' +
                     QString::number(entry.Page) + u'|' + entry.Setting;
    return lines;
}
