// The settings drawer of the main window: its rows and pages, the choices stored by "Done", the
// log mail to support on a real SMTP server on loopback, and the help page.
#include "ConfigFile.h"
#include "Constants.h"
#include "SmtpTestServer.h"
#include "TestSupport.h"
#include "Tmain.h"
#include "Utils.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

QString Configuration(int syncMethod, int deviceType, bool syncLogs)
{
    return u"[Appliance]\r\nCompany=Riverside "
           u"Health\r\nRemoteURL=https://veltrane.riverside.example\r\n"
           u"SyncMethod="_s +
           QString::number(syncMethod) + u"\r\nDeviceType="_s + QString::number(deviceType) +
           u"\r\n\r\n[Options]\r\nEnableSyncLogs="_s + (syncLogs ? u"1"_s : u"0"_s) +
           u"\r\n\r\n[Auditors]\r\n12=jsmith\r\n\r\n[AUD12]\r\nFullname=Jane Smith\r\n"_s;
}

QList<bool> Checks(TickListModel *list)
{
    QList<bool> checks;
    for (int row = 0; row < list->count(); ++row)
        checks.append(list->IsChecked(row));
    return checks;
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void openingPreparesTheDrawer();
    void systemLogRowFollowsTheConfiguration_data();
    void systemLogRowFollowsTheConfiguration();
    void rowsOpenTheirPages();
    void choosingMarksOneItem();
    void doneStoresTheDetectedDeviceType();
    void doneStoresTheChoices();
    void sendLogsRunsOnThePool();
    void sendLogsEndsWhenTheServerIsGone();
    void helpShowsAndOpensTheAddress();

private:
    std::unique_ptr<TempHome> FHome;
};

void TestSettings::init()
{
    FHome = std::make_unique<TempHome>();
    QVERIFY(InstallConfiguration(Configuration(smVeltrane, dtTablet, true)));
}

void TestSettings::cleanup()
{
    FHome.reset();
}

void TestSettings::openingPreparesTheDrawer()
{
    QVERIFY(InstallConfiguration(Configuration(smEmail, dtTablet, true)));
    Tmain main;
    main.FormShow();
    main.aboutlistitemClick();
    QVERIFY(main.restoreVisible());
    main.AddLog(u"a line before the drawer opens"_s);

    main.setuppopupStartShowing();
    QCOMPARE(main.setuptabcontroller(), u"settingstab"_s);
    QVERIFY(!main.aboutbackbuttonVisible());
    QVERIFY(!main.restoreVisible());
    QCOMPARE(main.aboutlistitemDetail(), GetAppVersion());
    QVERIFY(!main.modelistitemVisible());
    QCOMPARE(main.modelistitemDetail(), u"Email"_s);
    QCOMPARE(main.SyncmodelistboxTag(), int(smEmail));
    QCOMPARE(Checks(main.syncmodelistbox()), QList<bool>({false, true, false}));
    QCOMPARE(main.syncmodelistbox()->Caption(2), u"Standalone"_s);
    QCOMPARE(main.devicetypelistitemDetail(), u"Desktop"_s);
    QVERIFY(!main.devicetypelistitemEnabled());
    QCOMPARE(main.DevicetypeTag(), int(dtDesktop));
    QCOMPARE(Checks(main.devicetype()), QList<bool>({true, false, false}));
    QCOMPARE(main.devicetype()->Caption(1), u"Phone"_s);
    QVERIFY(main.SyncLogItemVisible());
    QCOMPARE(main.synclogmemo(), main.AuditObj().Log().Text());
    QVERIFY(main.synclogmemo().contains(u"a line before the drawer opens"_s));
    QVERIFY(main.sendtologbuttonVisible());
    QVERIFY(main.sendtologbuttonEnabled());
    QCOMPARE(main.sendtologbuttonText(), u"Send Logs to Support"_s);

    // "Restore" stays hidden for the rest of the run.
    main.RefreshAuditsToSync();
    main.setuppopupStartShowing();
    QVERIFY(!main.restoreVisible());
}

void TestSettings::systemLogRowFollowsTheConfiguration_data()
{
    QTest::addColumn<bool>("syncLogs");
    QTest::newRow("enabled") << true;
    QTest::newRow("disabled") << false;
}

void TestSettings::systemLogRowFollowsTheConfiguration()
{
    QFETCH(bool, syncLogs);
    QVERIFY(InstallConfiguration(Configuration(smVeltrane, dtTablet, syncLogs)));
    Tmain main;
    main.FormShow();
    main.setuppopupStartShowing();
    QCOMPARE(main.SyncLogItemVisible(), syncLogs);
}

void TestSettings::rowsOpenTheirPages()
{
    Tmain main;
    main.FormShow();
    main.setuppopupStartShowing();
    QSignalSpy pages(&main, &Tmain::setuptabcontrollerChanged);
    const QList<std::pair<void (Tmain::*)(), QString>> rows = {
        {&Tmain::aboutlistitemClick, u"abouttab"_s},
        {&Tmain::modelistitemClick, u"modetab"_s},
        {&Tmain::devicetypelistitemClick, u"devicetypetab"_s},
        {&Tmain::SyncLogItemClick, u"SyncLog"_s}};
    for (const auto &[click, page] : rows) {
        (main.*click)();
        QCOMPARE(main.setuptabcontroller(), page);
        QVERIFY(main.aboutbackbuttonVisible());
        main.aboutbackbuttonClick();
        QCOMPARE(main.setuptabcontroller(), u"settingstab"_s);
        QVERIFY(!main.aboutbackbuttonVisible());
    }
    QCOMPARE(pages.size(), 8);
}

void TestSettings::choosingMarksOneItem()
{
    Tmain main;
    main.FormShow();
    main.setuppopupStartShowing();
    main.modelistitemClick();
    main.syncmodedirectClick(2);
    QCOMPARE(Checks(main.syncmodelistbox()), QList<bool>({false, false, true}));
    QCOMPARE(main.SyncmodelistboxTag(), 2);
    QCOMPARE(main.modelistitemDetail(), u"Standalone"_s);
    QCOMPARE(main.setuptabcontroller(), u"settingstab"_s);

    main.devicetypelistitemClick();
    main.devicetypephoneClick(1);
    QCOMPARE(Checks(main.devicetype()), QList<bool>({false, true, false}));
    QCOMPARE(main.DevicetypeTag(), 1);
    QCOMPARE(main.devicetypelistitemDetail(), u"Phone"_s);
    QCOMPARE(main.setuptabcontroller(), u"settingstab"_s);

    // A tap outside the list changes nothing.
    main.devicetypelistitemClick();
    main.devicetypephoneClick(3);
    QCOMPARE(main.DevicetypeTag(), 1);
    QCOMPARE(main.setuptabcontroller(), u"devicetypetab"_s);

    // Opening the drawer again starts from the stored account and the detected device type.
    main.setuppopupStartShowing();
    QCOMPARE(Checks(main.syncmodelistbox()), QList<bool>({true, false, false}));
    QCOMPARE(Checks(main.devicetype()), QList<bool>({true, false, false}));
    QCOMPARE(main.modelistitemDetail(), u"Veltrane"_s);
}

void TestSettings::doneStoresTheDetectedDeviceType()
{
    Tmain main;
    main.FormShow();
    // The show stores a tablet for any device that is not a phone.
    QCOMPARE(ConfigFile::ReadInteger(u"Appliance"_s, u"DeviceType"_s, -1), int(dtTablet));
    main.setuppopupStartShowing();
    QSignalSpy closed(&main, &Tmain::closeDrawer);
    main.doneButtonClick();
    QCOMPARE(closed.size(), 1);
    QCOMPARE(closed.at(0).at(0).toString(), u"setuppopup"_s);
    QCOMPARE(main.AuditObj().Account().AuditDeviceType, dtDesktop);
    QCOMPARE(main.AuditObj().Account().SyncMethod, smVeltrane);
    QCOMPARE(ConfigFile::ReadInteger(u"Appliance"_s, u"DeviceType"_s, -1), int(dtDesktop));
    QCOMPARE(ConfigFile::ReadInteger(u"Appliance"_s, u"SyncMethod"_s, -1), int(smVeltrane));
    QCOMPARE(main.corvenalurllabel(), u"https://veltrane.riverside.example"_s);
    QCOMPARE(main.licensedtoorganization(), u"Riverside Health"_s);
}

void TestSettings::doneStoresTheChoices()
{
    Tmain main;
    main.FormShow();
    main.setuppopupStartShowing();
    main.syncmodedirectClick(smStandalone);
    main.devicetypephoneClick(dtPhone);
    main.doneButtonClick();
    QCOMPARE(main.AuditObj().Account().SyncMethod, smStandalone);
    QCOMPARE(main.AuditObj().Account().AuditDeviceType, dtPhone);
    QCOMPARE(ConfigFile::ReadInteger(u"Appliance"_s, u"SyncMethod"_s, -1), int(smStandalone));
    QCOMPARE(ConfigFile::ReadInteger(u"Appliance"_s, u"DeviceType"_s, -1), int(dtPhone));
    QCOMPARE(ConfigFile::ReadString(u"Appliance"_s, u"RemoteURL"_s, QString()),
             u"https://veltrane.riverside.example"_s);
}

void TestSettings::sendLogsRunsOnThePool()
{
    SmtpTestServer smtp;
    QString error;
    QVERIFY2(smtp.Start({}, &error), qPrintable(error));
    Tmain main;
    main.FormShow();
    TSmtpServer server;
    server.Host = u"127.0.0.1"_s;
    server.Port = smtp.Port();
    server.TotalTimeoutMs = 20000;
    main.setSupportMailServer(server);
    main.AddLog(u"the line support needs to see"_s);
    main.setuppopupStartShowing();

    main.sendtologbuttonClick();
    QCOMPARE(main.sendtologbuttonText(), u"Sending Logs...."_s);
    QVERIFY(!main.sendtologbuttonEnabled());
    // A second tap while the mail is on its way sends nothing more.
    main.sendtologbuttonClick();
    QTRY_VERIFY_WITH_TIMEOUT(main.sendtologbuttonEnabled(), 20000);
    QCOMPARE(main.sendtologbuttonText(), u"Tap to send logs to support."_s);
    QCOMPARE(smtp.Messages().size(), 1);
    QVERIFY(smtp.Messages().first().value(u"body"_s).toString().contains(
        u"the line support needs to see"_s));
}

void TestSettings::sendLogsEndsWhenTheServerIsGone()
{
    SmtpTestServer smtp;
    QString error;
    QVERIFY2(smtp.Start({}, &error), qPrintable(error));
    const quint16 port = smtp.Port();
    smtp.Stop();
    Tmain main;
    main.FormShow();
    TSmtpServer server;
    server.Host = u"127.0.0.1"_s;
    server.Port = port;
    server.ConnectTimeoutMs = 2000;
    server.TotalTimeoutMs = 5000;
    main.setSupportMailServer(server);
    const qsizetype lines = main.AuditObj().Log().Count();
    main.sendtologbuttonClick();
    QVERIFY(!main.sendtologbuttonEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(main.sendtologbuttonEnabled(), 10000);
    // A failed mail reports nothing.
    QCOMPARE(main.sendtologbuttonText(), u"Tap to send logs to support."_s);
    QCOMPARE(main.AuditObj().Log().Count(), lines);
}

void TestSettings::helpShowsAndOpensTheAddress()
{
    Tmain main;
    main.FormShow();
    QSignalSpy navigate(&main, &Tmain::helpBrowserNavigate);
    main.helpButtonClick();
    QCOMPARE(main.currentPage(), u"helpitem"_s);
    QCOMPARE(main.helpBrowserAddress(), HelpPageAddress());
    QVERIFY(main.helpBrowserAddress().endsWith(u"/help/veltrane/index.html"_s));
    QCOMPARE(navigate.size(), 1);
    QCOMPARE(navigate.at(0).at(0).toString(), HelpPageAddress());
    main.auditSummaryBackButtonClick();
    QCOMPARE(main.currentPage(), u"statuspage"_s);
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
