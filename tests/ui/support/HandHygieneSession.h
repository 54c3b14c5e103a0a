// A hand-hygiene audit started as the main window starts one, in a private home with the
// hospital configuration fixture and a fixed clock, and its window controller shown at
// 1280 x 800. Shared by the hand-hygiene controller and view tests.
#pragma once

#include "TestSupport.h"
#include "Tnuboauditscreen.h"

#include <QStringList>

#include <memory>

namespace HandHygieneTest {

// tests/data/hospital.ini as text.
QString hospitalConfiguration();
// The text with the first occurrence of `line` replaced.
QString withLine(QString text, const QString &line, const QString &replacement);
// The text without the section of that name (its header and keys).
QString withoutSection(QString text, const QString &section);

struct AuditSession
{
    // Facility 0, care area careArea (2 is Medical Ward 4B: goal 60, 12 observed), auditor 0,
    // moment method, auto-stop and pages from the audit configuration. With showWindow false
    // the caller creates the window (the view tests open the real one).
    explicit AuditSession(const QString &configuration = hospitalConfiguration(), int careArea = 2,
                          bool showWindow = true);

    // The shown state of a control by its name ("rub7").
    const TControlState &operator[](const QString &name) const;
    // Opens the type chooser of group head `head` and picks row `row`.
    void chooseType(int head, int row);
    // The session's file in the data folder with that extension.
    QString file(const QString &ext) const;
    // "action item setting" of the register entries from position `from` on.
    QStringList registerFrom(qsizetype from) const;
    qsizetype registerSize() const;
    // Every control of the shown page as text, to compare two showings.
    QStringList shown() const;

    TestSupport::TempHome home;
    TestSupport::FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))};
    std::unique_ptr<TAuditObj> audit;
    std::unique_ptr<Tnuboauditscreen> screen;
};

} // namespace HandHygieneTest
