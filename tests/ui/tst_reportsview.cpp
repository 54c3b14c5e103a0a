// The reports page as an auditor uses it: signed in, Reports on the status page, the figures of
// every saved session per unit and month and the saved checklists, a row tapped for its trend and
// figures, a filter chosen, the CSV exported and Back. The real QML offscreen, failing on any QML
// warning.
#include "Constants.h"
#include "MainFixture.h"
#include "ReportFixture.h"
#include "ReportsController.h"
#include "TestSupport.h"
#include "Tmain.h"
#include "UiSetup.h"
#include "ViewHarness.h"

#include <QFile>
#include <QQuickItem>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {
// The text of the object of that name inside an item (a row of a list).
QString TextIn(QQuickItem *root, const QString &name)
{
    if (!root)
        return u"<no row>"_s;
    if (root->objectName() == name)
        return root->property("text").toString();
    for (QQuickItem *child : root->childItems()) {
        const QString text = TextIn(child, name);
        if (text != u"<none>"_s)
            return text;
    }
    return u"<none>"_s;
}

QQuickItem *Row(const ViewHarness &view, int index)
{
    QQuickItem *list = view.Item(u"unitRows"_s);
    QQuickItem *row = nullptr;
    if (list)
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row),
                                  Q_ARG(int, index));
    return row;
}
} // namespace

class TestReportsView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void figuresTrendFilterAndExport();
};

void TestReportsView::figuresTrendFilterAndExport()
{
    TempHome home;
    FixedClock clock(QDateTime(QDate(2026, 3, 12), QTime(16, 0)));
    // A server that does not answer: signing in checks the password on the device.
    QVERIFY(InstallConfiguration(DemoConfiguration(UnusedAddress())));
    const ReportFixture fixture = WriteReportSessions(clock);
    // And a checklist of a custom audit, stopped and saved.
    QVERIFY(QFile::copy(DataFile(u"checklist/sample.checklist"_s),
                        DataFilePath(u"H1021-24C05103000-0.checklist"_s)));

    ViewHarness view;
    QVERIFY(view.Load(QString::fromLatin1(UiSetup::MainViewUrl)));
    auto *main = qobject_cast<Tmain *>(view.Find(u"controller"_s));
    QVERIFY(main);
    // The page is not made before it is asked for.
    QVERIFY(!view.Find(u"reportsController"_s));
    QVERIFY(view.Replace(u"loginusername"_s, DemoUser));
    QVERIFY(view.Replace(u"loginpassword"_s, DemoPassword));
    QVERIFY(view.Click(u"LoginButton"_s));
    QTRY_COMPARE(main->currentPage(), u"statuspage"_s);

    QVERIFY(view.Click(u"reportsButton"_s));
    QCOMPARE(main->currentPage(), u"reports"_s);
    QTRY_VERIFY(view.Find(u"reportsController"_s));
    auto *reports = qobject_cast<ReportsController *>(view.Find(u"reportsController"_s));
    QTRY_VERIFY(!reports->reading());
    QVERIFY(!view.Item(u"toolbar"_s)->isVisible());

    // Every counted session, per unit and month, newest month first; the damaged file named.
    QCOMPARE(TextIn(view.Item(u"readingStatus"_s), u"readingStatus"_s),
             u"4 sessions: 3 waiting for upload, 1 uploaded. 1 checklist."_s);
    QVERIFY(view.Item(u"unreadableFiles"_s)->isVisible());
    QVERIFY(view.Item(u"unreadableFiles"_s)
                ->property("text")
                .toString()
                .startsWith(
                    u"Could not be read: Damaged.nubo: The file is cut short: observation block "
                    "1 of 3 is cut off by the end of the file (byte "_s));
    QCOMPARE(view.Item(u"unitRows"_s)->property("count").toInt(), 4);
    QTRY_VERIFY(Row(view, 0));
    QCOMPARE(TextIn(Row(view, 0), u"rowUnit"_s), u"Intensive Care Unit"_s);
    QCOMPARE(TextIn(Row(view, 0), u"rowPeriod"_s), u"March 2026"_s);
    QCOMPARE(TextIn(Row(view, 0), u"rowSessions"_s), u"1"_s);
    QCOMPARE(TextIn(Row(view, 0), u"rowOpportunities"_s), u"2"_s);
    QCOMPARE(TextIn(Row(view, 0), u"rowServer"_s), u"23"_s);
    QCOMPARE(TextIn(Row(view, 0), u"rowTarget"_s), u"80"_s);
    QCOMPARE(TextIn(Row(view, 0), u"rowCompliance"_s), u"1 of 2, 50 % (9-91 %)"_s);
    QCOMPARE(TextIn(Row(view, 1), u"rowPeriod"_s), u"February 2026"_s);
    QCOMPARE(TextIn(Row(view, 1), u"rowCompliance"_s), u"2 of 3, 67 % (21-94 %)"_s);
    QCOMPARE(TextIn(Row(view, 2), u"rowUnit"_s), u"Emergency Department"_s);
    // The checklist beside the units, with its score and share of correct answers.
    QVERIFY(view.Item(u"checklistReport"_s)->isVisible());
    QCOMPARE(view.Item(u"checklistScore0"_s)->property("text").toString(),
             u"Score 5 of 6 (83 %); Correct 3 of 3, 100 % (44-100 %)"_s);
    QVERIFY(!view.Screenshot(u"reports-page"_s).isEmpty());

    // A tap on February shows its moments and provider types; the trend stays the unit's.
    QVERIFY(view.Click(Row(view, 1)));
    QCOMPARE(reports->selectedRow(), 1);
    QCOMPARE(view.Item(u"selectedTitle"_s)->property("text").toString(),
             u"Intensive Care Unit, St. Brigid General Hospital, February 2026"_s);
    QCOMPARE(reports->detailRows()->count(), 4);
    QCOMPARE(reports->detailRows()->get(0).value(u"label"_s).toString(), u"BEF-PAT"_s);
    QCOMPARE(reports->detailRows()->get(2).value(u"label"_s).toString(), u"Physician"_s);
    QCOMPARE(reports->detailRows()->get(2).value(u"compliance"_s).toString(),
             u"1 of 2, 50 % (9-91 %)"_s);
    QCOMPARE(view.Item(u"trendTitle"_s)->property("text").toString(),
             u"Compliance by month: Intensive Care Unit, St. Brigid General Hospital"_s);
    QCOMPARE(reports->trendPoints()->count(), 2);
    QCOMPARE(view.Item(u"handActionText"_s)->property("text").toString(),
             u"3 hand actions timed, 1 of them 20 s or longer."_s);
    QVERIFY(view.Click(u"trendByWeek"_s));
    QVERIFY(reports->trendByWeek());
    // The weeks of 9 February to 2 March, the empty ones between shown as gaps.
    QCOMPARE(reports->trendPoints()->count(), 4);

    // The second auditor's sessions alone, and their export.
    QVERIFY(view.ChooseInComboBox(u"auditorFilterBox"_s, 2));
    QCOMPARE(reports->auditorIndex(), 2);
    QCOMPARE(view.Item(u"unitRows"_s)->property("count").toInt(), 1);
    QVERIFY(view.Click(u"exportCsvButton"_s));
    QTRY_VERIFY(!reports->exporting());
    const QString exported = view.Item(u"exportText"_s)->property("text").toString();
    QVERIFY2(exported.startsWith(u"Saved 2 observations of 1 sessions as "_s + DataFolder()),
             qPrintable(exported));
    const QByteArray csv = ReadFile(exported.section(u" as "_s, 1));
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    QVERIFY(csv.contains(",jsmith,2026-03-03 14:00:00,Physician,C,"));

    QVERIFY(view.Click(u"reportsBackButton"_s));
    QCOMPARE(main->currentPage(), u"statuspage"_s);
    QTRY_VERIFY(!view.Find(u"reportsController"_s));
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

QTEST_MAIN(TestReportsView)
#include "tst_reportsview.moc"
