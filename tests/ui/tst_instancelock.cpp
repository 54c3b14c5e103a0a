// One program per data folder. While another process (this test program, started again with
// --hold-data-folder) holds the data folder, the program's start says that oxlet is already
// running, on standard error and in a window whose OK ends the start with exit code 1, and opens
// nothing else; once that process is killed, its lock is taken over.
#include "ChildProcess.h"
#include "Constants.h"
#include "InstanceLock.h"
#include "TestSupport.h"
#include "UiSetup.h"
#include "ViewHarness.h"

#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>
#include <cstring>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const char *HoldArgument = "--hold-data-folder";

// The child: takes the data folder of the home it inherited and holds it until it is killed.
int holdDataFolder(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TInstanceLock lock;
    std::puts(lock.TryLock() ? "holding" : "failed");
    std::fflush(stdout);
    for (;;)
        pause();
}

} // namespace

class TestInstanceLock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondStartSaysAlreadyRunning();
    void lockIsHeldOnceAndReleased();
};

void TestInstanceLock::secondStartSaysAlreadyRunning()
{
    TestSupport::TempHome home;
    RefServer::ChildProcess child;
    QString error;
    QVERIFY2(child.Start(QCoreApplication::applicationFilePath(),
                         {QString::fromLatin1(HoldArgument)}, false, &error),
             qPrintable(error));
    QByteArray line;
    QVERIFY(child.ReadLine(&line, 30000));
    QCOMPARE(line, QByteArray("holding"));

    ViewHarness view;
    // The exit code goes to this test, not to its event loop.
    QObject::disconnect(&view.Engine(), &QQmlEngine::exit, QCoreApplication::instance(), nullptr);
    QSignalSpy exits(&view.Engine(), &QQmlEngine::exit);
    QTest::ignoreMessage(QtCriticalMsg, "oxlet is already running.");
    UiSetup::StartMainWindow(view.Engine());
    QCOMPARE(view.Engine().rootObjects().size(), 1);
    auto *window = qobject_cast<QQuickWindow *>(view.Engine().rootObjects().first());
    QVERIFY(window);
    QCOMPARE(window->objectName(), u"alreadyrunning"_s);
    QVERIFY(view.Adopt(window, QSize(420, 180)));
    QCOMPARE(view.Find(u"alreadyrunningtext"_s)->property("text").toString(),
             u"oxlet is already running."_s);
    QVERIFY(!view.Screenshot(u"already-running"_s).isEmpty());
    // Nothing of the program started: no configuration was read or written.
    QVERIFY(!QFile::exists(ConfigurationFilePath()));

    QVERIFY(view.Click(u"alreadyrunningok"_s));
    QCOMPARE(exits.size(), 1);
    QCOMPARE(exits.first().first().toInt(), 1);
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
    QGuiApplication::setQuitOnLastWindowClosed(true);

    // Killed, the holder leaves its lock file behind; the next start takes it over.
    child.Kill();
    int code = 0;
    QVERIFY(!child.WaitForExit(10000, &code));
    QVERIFY(QFile::exists(TInstanceLock::Path()));
    TInstanceLock next;
    QVERIFY(next.TryLock());
}

void TestInstanceLock::lockIsHeldOnceAndReleased()
{
    TestSupport::TempHome home;
    {
        TInstanceLock first;
        QVERIFY(first.TryLock());
        QVERIFY(first.TryLock()); // held already
        TInstanceLock second;
        QVERIFY(!second.TryLock());
        QVERIFY(!second.IsLocked());
    }
    // Released with its holder.
    QVERIFY(!QFile::exists(TInstanceLock::Path()));
    TInstanceLock third;
    QVERIFY(third.TryLock());
}

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], HoldArgument) == 0)
            return holdDataFolder(argc, argv);
    QGuiApplication app(argc, argv);
    TestInstanceLock test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_instancelock.moc"
