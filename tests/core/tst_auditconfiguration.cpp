// Audit objects made from another object's configuration: the objects that load saved sessions
// (one per session of an upload) share what one Reload read instead of reading the file again.
#include "AuditObj.h"
#include "ConfigFile.h"
#include "Constants.h"
#include "SessionBuilder.h"
#include "TestSupport.h"
#include "Utils.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

class TestAuditConfiguration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void takesWhatReloadRead();
    void leavesTheFileAlone();
    void listsOutliveTheSourcesReload();
    void convertsAsAFreshObject();
    void noConfigurationIsEmpty();
    void readConfigurationWritesNothing();
};

namespace {

// Returns the hospital sample configuration with the given lines inserted right after its
// [Appliance] header; an empty argument leaves the sample unchanged.
QString hospitalWith(const QString &appliance)
{
    QString text = TestSupport::DataFileText(u"hospital.ini"_s);
    text.replace(u"[Appliance]\n"_s, u"[Appliance]\n"_s + appliance);
    return text;
}

} // namespace

void TestAuditConfiguration::takesWhatReloadRead()
{
    TestSupport::TempHome home;
    // The session must report the values read here: Last User 3 as the auditor, the user name, and
    // the test expects SyncMethod 2 as smStandalone and MomentMethod 2 as two moments.
    QVERIFY(TestSupport::InstallConfiguration(
        hospitalWith(u"RemoteURL=https://veltrane.example\nSyncMethod=2\nMomentMethod=2\n"
                     u"Last User=3\nCurrent User=rnakamura\nFacility=2\nPatientCareArea=1\n"_s)));
    TAuditObj source;
    // What the source does after its Reload is not what it read.
    source.setAuditor(1);
    // These changes to the source come after its Reload. The session must still report what was
    // read, not the source's later state.
    source.setFacility(2);
    source.setMomentMethod(mmFive_Moments_Method);

    // The session is built from the source's loaded configuration and shares its log, without
    // reading the file itself.
    TAuditObj session(source.LoadedConfiguration(), source.SharedLog());
    QCOMPARE(session.ObserverList().size(), source.ObserverList().size());
    QVERIFY(!session.ObserverList().empty());
    // The same objects, not copies.
    QCOMPARE(session.ObserverList().front().get(), source.ObserverList().front().get());
    QCOMPARE(session.FacilityList().front().get(), source.FacilityList().front().get());
    QCOMPARE(session.HCPTypeList().size(), source.HCPTypeList().size());
    QCOMPARE(session.MomentList().size(), source.MomentList().size());
    QCOMPARE(session.IndicatorActionList().size(), source.IndicatorActionList().size());
    QCOMPARE(session.ObservationNotesList().size(), source.ObservationNotesList().size());
    QCOMPARE(session.Company(), u"St. Brennan Regional Health"_s);
    QCOMPARE(session.Account().HostName, u"https://veltrane.example"_s);
    QCOMPARE(session.Account().SyncMethod, smStandalone);
    // The device type is the one GetDeviceType returns now.
    QCOMPARE(session.Account().AuditDeviceType, GetDeviceType());
    QCOMPARE(session.MomentMethod(), mmTwo_Moments_Method);
    QCOMPARE(session.Auditor(), 3);
    QCOMPARE(session.CurrentLoggedInUser(), u"rnakamura"_s);
    QCOMPARE(session.CustomLabels().LabelRub, u"Hand Rub"_s);
    QVERIFY(session.IndicatorActions());
    // A fresh object: no selection, an empty session.
    QCOMPARE(session.Facility(), 0);
    // The facility and care area named in the file are not taken over; a session starts with no
    // selection.
    QCOMPARE(session.PatientCareArea(), 0);
    QVERIFY(session.Transactions().empty());
    QCOMPARE(session.CompletedObservations(), 0);
}

void TestAuditConfiguration::leavesTheFileAlone()
{
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(hospitalWith(QString())));
    TAuditObj source;
    // The source's log length is taken before any session exists, to show later that sessions add
    // nothing to it.
    const qsizetype logLines = source.Log().Count();
    // Settings that a save of the session object would overwrite.
    const QByteArray marked = TestSupport::Utf16File(
        hospitalWith(u"Facility=2\nPatientCareArea=1\nLast User=4\nDeviceType=1\n"_s));
    // The file is rewritten after the source read it, with values that differ from the source's
    // state. If the session wrote any settings, the bytes compared below would change.
    QVERIFY(TestSupport::WriteFile(ConfigurationFilePath(), marked));
    {
        // The scope ends the session before the comparison, so a write made at destruction would
        // already be in the file.
        TAuditObj session(source.LoadedConfiguration(), source.SharedLog());
        session.setFacility(1);
        session.setAuditor(0);
    }
    QCOMPARE(TestSupport::ReadFile(ConfigurationFilePath()), marked);
    // The shared log does not get a device block per session.
    QCOMPARE(source.Log().Count(), logLines);
}

void TestAuditConfiguration::listsOutliveTheSourcesReload()
{
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(hospitalWith(QString())));
    TAuditObj source;
    TAuditObj session(source.LoadedConfiguration(), source.SharedLog());
    const size_t auditors = session.ObserverList().size();
    // The last auditor's name is kept so it can be checked after the source reloads a file with a
    // single auditor.
    const QString lastName = session.GetAuditorName(static_cast<qint32>(auditors) - 1);

    QVERIFY(TestSupport::InstallConfiguration(u"[Auditors]\r\n7=only\r\n"_s));
    source.Reload();
    QCOMPARE(source.ObserverList().size(), size_t(1));
    // The session keeps the old list: the source's Reload replaces its own lists, not the ones it
    // already shared.
    QCOMPARE(session.ObserverList().size(), auditors);
    QCOMPARE(session.GetAuditorName(static_cast<qint32>(auditors) - 1), lastName);
    // A Reload of its own reads the file as any object's does.
    session.Reload();
    QCOMPARE(session.GetAuditorName(0), u"only"_s);
}

void TestAuditConfiguration::convertsAsAFreshObject()
{
    TestSupport::TempHome home;
    TestSupport::FixedClock clock(QDateTime(QDate(2024, 5, 14), QTime(7, 9, 0)));
    QVERIFY(TestSupport::InstallConfiguration(hospitalWith(QString())));
    QString path;
    {
        TAuditObj recorder;
        TestSupport::StartSession(recorder, 1, clock.Current());
        TestSupport::RecordWardAudit(recorder, clock);
        QVERIFY(recorder.SaveAudit(u".nubo"_s));
        path = DataFilePath(recorder.StoredSessionName() + u".nubo"_s);
    }
    // Loads the saved audit into the given object and returns the bytes of the sync file made from
    // it; the result is empty when the load fails.
    const auto convert = [&path](TAuditObj &audit) {
        if (!audit.LoadFromStream(path).Loaded)
            return QByteArray();
        QString error;
        const QString syncFile = audit.ConvertAuditToSync(
            audit.Account().SyncMethod, audit.GetCurrentAuditor()->Email(), mfVeltrane, &error);
        const QByteArray bytes = TestSupport::ReadFile(syncFile);
        QFile::remove(syncFile); // a later conversion would merge into it
        return bytes;
    };

    TAuditObj fresh;
    // A fresh object reads the configuration itself and gives the expected bytes. The session,
    // given the configuration, must produce the same file.
    const QByteArray expected = convert(fresh);
    QVERIFY(expected.contains("[Data]"));
    TAuditObj source;
    TAuditObj session(source.LoadedConfiguration(), source.SharedLog());
    QCOMPARE(convert(session), expected);
}

void TestAuditConfiguration::noConfigurationIsEmpty()
{
    TestSupport::TempHome home;
    // With no configuration and no log, the object still works with empty lists.
    // LoadedConfiguration is not null afterwards, and no configuration file is created.
    TAuditObj session(nullptr, nullptr);
    QVERIFY(session.ObserverList().empty());
    QVERIFY(session.FacilityList().empty());
    QVERIFY(!session.CanAudit());
    QVERIFY(session.GetAuditorByIndex(0) == nullptr);
    QVERIFY(session.LoadedConfiguration() != nullptr);
    QVERIFY(!QFile::exists(ConfigurationFilePath()));
}

void TestAuditConfiguration::readConfigurationWritesNothing()
{
    TestSupport::TempHome home;
    const QByteArray installed =
        TestSupport::Utf16File(hospitalWith(u"Facility=2\nLast User=4\nCompany=Ignored\n"_s));
    // The file is installed as UTF-16 bytes; after ReadConfiguration, the same bytes must still be
    // there.
    QVERIFY(TestSupport::WriteFile(ConfigurationFilePath(), installed));
    // The static read needs no audit object.
    const auto configuration = TAuditObj::ReadConfiguration();
    QCOMPARE(TestSupport::ReadFile(ConfigurationFilePath()), installed);

    // What a fresh object's Reload reads.
    TAuditObj fresh;
    const auto expected = fresh.LoadedConfiguration();
    QCOMPARE(configuration->Company, expected->Company);
    // Last User=4 in the file gives auditor 4.
    QCOMPARE(configuration->Auditor, 4);
    QCOMPARE(configuration->Auditor, expected->Auditor);
    QCOMPARE(configuration->Account, expected->Account);
    QCOMPARE(configuration->CustomLabels, expected->CustomLabels);
    // The lists come from two separate reads, so they are compared by size, not by identity.
    QCOMPARE(configuration->ObserverList->size(), expected->ObserverList->size());
    QCOMPARE(configuration->Facilities->CareAreas.size(), expected->Facilities->CareAreas.size());
    QCOMPARE(configuration->MomentList->size(), expected->MomentList->size());
}

QTEST_GUILESS_MAIN(TestAuditConfiguration)
#include "tst_auditconfiguration.moc"
