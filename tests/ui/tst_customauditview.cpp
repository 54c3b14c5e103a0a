// The custom audit window rendered offscreen: a custom audit of the sample configuration opened
// as the main window opens it, its panels where the layout puts them, rebuilt on resize, the
// running time, Stop; and an audit without questions.
#include "AuditObj.h"
#include "AuditWindowLauncher.h"
#include "TCustomAuditsScreen.h"
#include "TestSupport.h"
#include "ViewHarness.h"

#include <QImage>
#include <QPointer>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct CustomSession
{
    explicit CustomSession(const QString &configuration = QString::fromUtf8(
                               TestSupport::ReadFile(TestSupport::DataFile(u"hospital.ini"_s))))
        : Clock(QDateTime(QDate(2024, 3, 5), QTime(10, 30, 0)))
    {
        TestSupport::InstallConfiguration(configuration);
        Audit = std::make_unique<TAuditObj>();
        Audit->setAuditor(0);
    }

    TestSupport::TempHome Home;
    TestSupport::FixedClock Clock;
    std::unique_ptr<TAuditObj> Audit;
};

bool loadView(ViewHarness &view, TCustomAuditsScreen &controller)
{
    view.Engine().setInitialProperties({{u"controller"_s, QVariant::fromValue(&controller)}});
    return view.Load(QString::fromLatin1(TCustomAuditsScreen::ViewUrl));
}

// The item's position inside its group panel.
QPointF inPanel(const ViewHarness &view, const QString &item, const QString &panel)
{
    const QQuickItem *element = view.Item(item);
    const QQuickItem *group = view.Item(panel);
    return element && group ? element->mapToItem(group, QPointF(0, 0)) : QPointF(-1, -1);
}

} // namespace

class TestCustomAuditView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensASampleCustomAudit();
    void auditWithoutQuestions();
    void openedByTheMainWindowsEntryPoint();
};

void TestCustomAuditView::opensASampleCustomAudit()
{
    CustomSession session;
    TCustomAuditsScreen controller;
    QString error;
    QVERIFY2(controller.Init(*session.Audit, 1, 0, Now(), Now(), &error), qPrintable(error));
    ViewHarness view;
    QVERIFY(loadView(view, controller));
    QTRY_COMPARE(view.Item(u"ScrollBox1"_s)->width(), 1280.0);

    QCOMPARE(view.Window()->flags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
    QCOMPARE(view.Find(u"auditnameandlocation"_s)->property("text").toString(),
             u"Environmental Cleanliness Audit"_s);
    QVERIFY(view.Item(u"stopButton"_s)->isVisible());
    QVERIFY(view.Item(u"cancelButton"_s)->isVisible());
    QVERIFY(view.Item(u"stopButton"_s)->height() >= 44);
    // The duration shows from the first tick of the window's one-second timer on.
    controller.Timer1Timer();
    QTRY_VERIFY(view.Item(u"auditruntime"_s)->isVisible());
    QVERIFY(!view.Item(u"noquestions"_s)->isVisible());
    // Without action, the page buttons are not part of the window.
    QVERIFY(!view.Find(u"page1"_s));

    // Groups 10, 2, 3 in that order, each control where the layout puts it.
    const TCustomAuditLayout &layout = controller.groups()->Layout();
    QCOMPARE(layout.PanelWidth, 1270.0);
    QCOMPARE(view.Find(u"GroupHeader0"_s)->objectName(), u"GroupHeader0"_s);
    QCOMPARE(view.Item(u"GroupBox0"_s)->position(), QPointF(5, 5));
    QCOMPARE(view.Item(u"GroupBox0"_s)->width(), 1270.0);
    QVERIFY(view.Item(u"GroupBox1"_s)->y() > view.Item(u"GroupBox0"_s)->y());
    QCOMPARE(inPanel(view, u"dropdown102"_s, u"GroupBox0"_s), QPointF(335, 50));
    QCOMPARE(inPanel(view, u"comment102"_s, u"GroupBox0"_s), QPointF(10, 110));
    QCOMPARE(inPanel(view, u"question104"_s, u"GroupBox0"_s).x(), 85.0);
    QCOMPARE(view.Find(u"sequence105"_s)->property("text").toString(), u"3.5"_s);
    QCOMPARE(view.Find(u"dropdown102"_s)->property("currentText").toString(), u"Clean"_s);
    QCOMPARE(view.Find(u"switch101_0"_s)->property("text").toString(), QString());

    // Switches start afresh whenever the panels are rebuilt, as on a resize.
    QVERIFY(view.Click(u"switch104_1"_s));
    QVERIFY(view.Find(u"switch104_1"_s)->property("checked").toBool());
    QTest::qWait(200); // the knob's slide
    view.Screenshot(u"custom-audit"_s);
    const int builds = controller.BuildCount();
    view.Window()->resize(1000, 800);
    QTRY_VERIFY(controller.BuildCount() > builds);
    QTRY_COMPARE(view.Item(u"GroupBox0"_s)->width(), 990.0);
    QVERIFY(!view.Find(u"switch104_1"_s)->property("checked").toBool());

    controller.Timer1Timer();
    QVERIFY(view.Item(u"auditruntime"_s)->isVisible());
    QCOMPARE(view.Find(u"auditruntime"_s)->property("text").toString(), u"Duration : 0 s"_s);
    view.Screenshot(u"custom-audit-1000"_s);

    // A portrait tablet and a phone: the panels fit the width, each question's controls under its
    // text, every control of the first panel inside the window's width.
    for (const QSize &size : {QSize(800, 1261), QSize(412, 915)}) {
        QVERIFY(view.Resize(size));
        QTRY_COMPARE(view.Item(u"GroupBox0"_s)->width(), size.width() - 10.0);
        QCOMPARE(view.Find(u"ScrollBox1"_s)->property("contentWidth").toDouble(),
                 double(size.width()));
        for (const TLayoutElement &element : controller.groups()->Layout().Panels.at(0).Elements) {
            const QQuickItem *item = view.Item(element.Name);
            QVERIFY2(item, qPrintable(element.Name));
            const QRectF shown = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            QVERIFY2(shown.left() >= 0 && shown.right() <= size.width(), qPrintable(element.Name));
        }
        view.Screenshot(u"custom-audit-"_s + QString::number(size.width()) + u'x' +
                        QString::number(size.height()));
    }

    QSignalSpy finished(&controller, &TCustomAuditsScreen::finished);
    QVERIFY(view.Click(u"stopButton"_s));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), int(mrOk));
    QTRY_VERIFY(!view.Window()->isVisible());
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestCustomAuditView::auditWithoutQuestions()
{
    CustomSession session(u"[Custom Audits]\r\n3=Empty\r\n[CADHID3]\r\nName=Empty audit\r\n"_s);
    TCustomAuditsScreen controller;
    QVERIFY(controller.Init(*session.Audit, 3, 0, Now(), Now()));
    ViewHarness view;
    QVERIFY(loadView(view, controller));
    controller.Timer1Timer();
    QVERIFY(!view.Find(u"GroupBox0"_s));
    QVERIFY(view.Item(u"noquestions"_s)->isVisible());
    QVERIFY(view.Item(u"headerpanel"_s)->isVisible());
    QVERIFY(view.Item(u"footerpanel"_s)->isVisible());
    QVERIFY(view.Item(u"auditruntime"_s)->isVisible());
    view.Screenshot(u"custom-audit-empty"_s);
    QSignalSpy finished(&controller, &TCustomAuditsScreen::finished);
    QVERIFY(view.Click(u"cancelButton"_s));
    QCOMPARE(finished.first().first().toInt(), int(mrCancel));
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestCustomAuditView::openedByTheMainWindowsEntryPoint()
{
    CustomSession session;
    ViewHarness view;
    auto *controller = new TCustomAuditsScreen;
    QVERIFY(controller->Init(*session.Audit, 2, 0, Now(), Now()));
    QString error;
    QPointer<QQuickWindow> window =
        OpenAuditWindow(view.Engine(), QString::fromLatin1(TCustomAuditsScreen::ViewUrl),
                        controller, nullptr, &error);
    QVERIFY2(window, qPrintable(error));
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->modality(), Qt::ApplicationModal);
    QCOMPARE(window->title(), u"Central Line Insertion Bundle"_s);
    QCOMPARE(controller->groups()->count(), 2);
    window->close();
    QCOMPARE(controller->ModalResult(), int(mrCancel));
    QTRY_VERIFY(window.isNull());
    delete controller;
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

QTEST_MAIN(TestCustomAuditView)
#include "tst_customauditview.moc"
