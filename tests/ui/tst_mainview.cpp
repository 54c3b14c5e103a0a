/*
 * Tests the main window's Tmain controller and its QML view offscreen. The pure drawer width rule
 * is checked on its own; the other tests build a Tmain or load the QML inside a TempHome, so no
 * run touches the real home folder. The first show is shown to set the page, the texts, the device
 * type taken from OXLET_DEVICE_TYPE and the startup log line. The view tests check drawer widths
 * from the first show, that pages are made only when first shown, the letter case of button text,
 * and that the ViewHarness collected no QML warnings.
 */
#include "TestSupport.h"
#include "Tmain.h"
#include "UiSetup.h"
#include "ViewHarness.h"

#include <QFont>
#include <QImage>
#include <QQmlComponent>
#include <QQuickWindow>

#include <QRegularExpression>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

// Registers TDeviceType so it can be used as a QTest data column.
Q_DECLARE_METATYPE(TDeviceType)

class TestMainView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawerWidth_data();
    void drawerWidth();
    void controllerShow();
    void showStoresTheDeviceType_data();
    void showStoresTheDeviceType();
    void drawersAThirdOfTheWindowFromTheFirstShow();
    void viewLoadsWithoutWarnings();
};

// Expected widths follow the larger of 375 and window / 3 with integer division: 1000 gives 333,
// so 375; 1125 gives exactly 375; 1500 gives 500; 1601 gives 533 with the fraction dropped.
void TestMainView::drawerWidth_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("width");
    QTest::newRow("narrow") << 1000 << 375;
    QTest::newRow("exactly 1125") << 1125 << 375;
    QTest::newRow("wide") << 1500 << 500;
    QTest::newRow("truncated") << 1601 << 533;
}

void TestMainView::drawerWidth()
{
    QFETCH(int, window);
    QFETCH(int, width);
    QCOMPARE(Tmain::DrawerWidth(window, 375), width);
}

// FormResize before FormShow gives a drawer width of 500, that is 1500 / 3 by the rule above; the
// first show also ends startup.
void TestMainView::controllerShow()
{
    TestSupport::TempHome home;
    Tmain main;
    QVERIFY(main.IsStartup());
    main.FormResize(1500);
    main.FormShow();
    QVERIFY(!main.IsStartup());
    QCOMPARE(main.currentPage(), u"Login"_s);
    QVERIFY(!main.drawersEnabled());
    QVERIFY(!main.quicknewEnabled());
    QCOMPARE(main.drawerWidth(), 500);
    QCOMPARE(main.splitviewWidth(), 300);
    QCOMPARE(main.spacerWidth(), 20);
    QCOMPARE(main.caption(), u"Veltrane"_s);
    QCOMPARE(main.slogan(), u"Veltrane is a product of Astrelle"_s);
    QCOMPARE(main.appversion(), u"Version 5.9.5.0"_s);
    QCOMPARE(main.labelVersion(), u"Version : 5.9.5.0"_s);
    QVERIFY(main.labelTelephone().startsWith(u"tel : "_s));
    // Three line breaks, so the address shows on four lines.
    QCOMPARE(main.labelAddress().count(u'\n'), 3);
    QVERIFY(main.nuboversion().startsWith(u"Astrelle "_s));
    // The show stores the device type: a tablet unless the device is a phone.
    QCOMPARE(main.AuditObj().Account().AuditDeviceType, dtTablet);
    const QStringList log = main.AuditObj().Log().Lines();
    QVERIFY(log.last().endsWith(u" Veltrane Startup"_s));
    // The startup line's stamp is a two, two and four digit date, then a two-digit time with
    // seconds and AM or PM.
    QVERIFY(QRegularExpression(u"^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d [AP]M "_s)
                .match(log.last())
                .hasMatch());
}

void TestMainView::showStoresTheDeviceType_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<TDeviceType>("stored");
    QTest::newRow("phone") << QByteArray("phone") << dtPhone;
    QTest::newRow("tablet") << QByteArray("tablet") << dtTablet;
    // Desktops and tablets both record on the grid.
    QTest::newRow("desktop") << QByteArray("desktop") << dtTablet;
}

// OXLET_DEVICE_TYPE decides the stored device type, and with it the audit window that opens.
void TestMainView::showStoresTheDeviceType()
{
    QFETCH(QByteArray, variable);
    QFETCH(TDeviceType, stored);
    TestSupport::TempHome home;
    // Set only around construction and the first show, and unset at once so later rows and tests
    // do not see it.
    qputenv("OXLET_DEVICE_TYPE", variable);
    Tmain main;
    main.FormShow();
    qunsetenv("OXLET_DEVICE_TYPE");
    QCOMPARE(main.AuditObj().Account().AuditDeviceType, stored);
}

// A window that opens at its own size and is never resized (a window manager that grants the
// size asked for) has drawers a third of its width from the first show.
void TestMainView::drawersAThirdOfTheWindowFromTheFirstShow()
{
    TestSupport::TempHome home;
    ViewHarness view;
    QQmlComponent component(&view.Engine(), QUrl(QString::fromLatin1(UiSetup::MainViewUrl)));
    // Made with Windowed visibility so it keeps its own 1280 width; the unique_ptr destroys the
    // window when the test ends.
    std::unique_ptr<QObject> window(
        component.createWithInitialProperties({{u"visibility"_s, int(QWindow::Windowed)}}));
    QVERIFY2(window, qPrintable(component.errorString()));
    QCOMPARE(window->property("width").toInt(), 1280);
    for (const QString &drawer : {u"newAuditPopup"_s, u"setuppopup"_s}) {
        QObject *found = window->findChild<QObject *>(drawer);
        QVERIFY2(found, qPrintable(drawer));
        // 1280 / 3 is 426 with integer division.
        QCOMPARE(found->property("width").toInt(), 1280 / 3);
    }
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestMainView::viewLoadsWithoutWarnings()
{
    TestSupport::TempHome home;
    ViewHarness view;
    QVERIFY(view.Load(QString::fromLatin1(UiSetup::MainViewUrl)));
    QCOMPARE(view.Window()->title(), u"Veltrane"_s);
    for (const QString &name : {u"nubostatus"_s, u"Login"_s, u"summarypage"_s, u"splitview"_s,
                                u"setuppopup"_s, u"newAuditPopup"_s, u"slogan"_s, u"appversion"_s})
        QVERIFY2(view.Find(name), qPrintable(name));
    QVERIFY(view.Item(u"Login"_s)->isVisible());
    // The other pages and the drawers' contents are made when first shown, not at the start.
    for (const QString &name :
         {u"statuspage"_s, u"helpitem"_s, u"Logs"_s, u"reportsBackButton"_s, u"newAuditHeader"_s,
          u"auditstosyncheaderpanel"_s, u"synclogmemo"_s})
        QVERIFY2(!view.Find(name), qPrintable(name));
    QCOMPARE(view.Find(u"slogan"_s)->property("text").toString(),
             u"Veltrane is a product of Astrelle"_s);
    QCOMPARE(view.Find(u"splitview"_s)->property("interactive").toBool(), false);
    // Every button shows its text in its own case ("Logout", not "LOGOUT"): the drawers' too,
    // made by their first opening.
    for (const QString &drawer : {u"splitview"_s, u"setuppopup"_s, u"newAuditPopup"_s}) {
        // Opening and closing each drawer makes its contents, so the button check below covers
        // them too.
        QMetaObject::invokeMethod(view.Find(drawer), "open");
        QVERIFY(view.WaitOpened(drawer));
        QMetaObject::invokeMethod(view.Find(drawer), "close");
        QVERIFY(view.WaitClosed(drawer));
    }
    // Counted so the check must have seen more than ten buttons, not passed over an empty set.
    int buttons = 0;
    for (QQuickItem *item : view.Items())
        if (item->inherits("QQuickAbstractButton")) {
            ++buttons;
            QVERIFY2(item->property("font").value<QFont>().capitalization() == QFont::MixedCase,
                     qPrintable(item->objectName() + u' ' + item->property("text").toString()));
        }
    QVERIFY(view.Find(u"Logout"_s)->inherits("QQuickAbstractButton"));
    QVERIFY(buttons > 10);
    const QImage shot(view.Screenshot(u"main-login"_s));
    QVERIFY(!shot.isNull());
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

QTEST_MAIN(TestMainView)
#include "tst_mainview.moc"
