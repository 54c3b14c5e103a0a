// The configuration file written from several threads at once, as the window and the sync worker
// do: sessions entered in the index while the configuration is replaced (a download carrying the
// index over) and read. No entry written is lost and no reader sees a partial file.
// OXLET_STRESS_ROUNDS sets the rounds per thread; `make slow` runs many.
#include "AuditObj.h"
#include "ConfigFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString AuditHeaders = u"Audit Headers"_s;
const QString Appliance = u"Appliance"_s;
constexpr int Writers = 3;

int rounds()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("OXLET_STRESS_ROUNDS", &ok);
    // Not a multiple of three: the last round's entry is then one that a later round would have
    // taken out, had there been one.
    return ok && value > 0 ? value : 23;
}

QString sessionName(int writer, int round)
{
    return u"H%1-%2"_s.arg(writer).arg(round);
}

} // namespace

class TestConfigFileThreads : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void indexEntriesSurviveConcurrentReplaces();
};

void TestConfigFileThreads::indexEntriesSurviveConcurrentReplaces()
{
    TestSupport::TempHome home;
    const QString published = TestSupport::DataFileText(u"hospital.ini"_s);
    QVERIFY(TestSupport::InstallConfiguration(published));
    const IniDocument server = IniDocument::FromText(published);
    const QString company = server.ReadString(Appliance, u"Company"_s);
    QVERIFY(!company.isEmpty());
    const int count = rounds();
    const QDir folder(home.DataFolder());

    std::atomic<int> failures{0};
    std::atomic<bool> writing{true};
    std::vector<std::thread> threads;
    // Writers: each enters its own sessions, the file first, as a finished audit does; every
    // third one is taken out again, as an upload or the list does.
    for (int writer = 0; writer < Writers; ++writer) {
        threads.emplace_back([&, writer] {
            for (int round = 0; round < count; ++round) {
                const QString name = sessionName(writer, round);
                const QString path = folder.filePath(name + u".nubo"_s);
                if (!TestSupport::WriteFile(path, "session") ||
                    !ConfigFile::Update(
                        [&](IniDocument &ini) { ini.WriteString(AuditHeaders, name, path); }))
                    ++failures;
                if (round % 3 == 2 && !ConfigFile::Update([&](IniDocument &ini) {
                        ini.DeleteKey(AuditHeaders, sessionName(writer, round - 1));
                    }))
                    ++failures;
            }
        });
    }
    // The download: the server's configuration replaces the file, the listed sessions carried.
    threads.emplace_back([&] {
        while (writing) {
            if (!ReplaceConfigurationKeepingSessions(server))
                ++failures;
        }
    });
    // A reader, as the windows read single keys: always a whole file.
    threads.emplace_back([&] {
        while (writing) {
            QString error;
            const IniDocument ini = ConfigFile::Read(&error);
            if (!error.isEmpty() || ini.ReadString(Appliance, u"Company"_s) != company)
                ++failures;
        }
    });
    for (int writer = 0; writer < Writers; ++writer)
        threads[static_cast<size_t>(writer)].join();
    writing = false;
    for (size_t i = Writers; i < threads.size(); ++i)
        threads[i].join();

    QCOMPARE(failures.load(), 0);
    const IniDocument ini = ConfigFile::Read();
    QCOMPARE(ini.ReadString(Appliance, u"Company"_s), company);
    QStringList expected;
    for (int writer = 0; writer < Writers; ++writer)
        for (int round = 0; round < count; ++round)
            if (round % 3 != 1 || round + 1 == count)
                expected.append(sessionName(writer, round));
    QStringList listed = ini.Keys(AuditHeaders);
    listed.sort();
    expected.sort();
    QCOMPARE(listed, expected);
}

QTEST_GUILESS_MAIN(TestConfigFileThreads)
#include "tst_configfilethreads.moc"
