/*
 * Implements the test helpers. TempHome points HOME and XDG_CONFIG_HOME at its temporary folder
 * and puts the old values back when it is destroyed. FixedClock installs a clock function that
 * reads a time shared with the test, which the test can then set or move forward. The file helpers
 * read and write fixtures and encode the configuration file.
 */
#include "TestSupport.h"

#include "Constants.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

using namespace Qt::StringLiterals;

namespace TestSupport {

TempHome::TempHome() : FOldHome(qgetenv("HOME")), FOldConfig(qgetenv("XDG_CONFIG_HOME"))
{
    qputenv("HOME", FDir.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (FDir.path() + u"/.config"_s).toUtf8());
}

TempHome::~TempHome()
{
    qputenv("HOME", FOldHome);
    // An XDG_CONFIG_HOME that was unset or empty before is unset again rather than set to an empty
    // value.
    if (FOldConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", FOldConfig);
}

QString TempHome::DataFolder() const
{
    return ::DataFolder();
}

FixedClock::FixedClock(const QDateTime &start) : FNow(std::make_shared<QDateTime>(start))
{
    // The clock function holds its own copy of the shared pointer, so later calls to Set and
    // AdvanceMSecs are seen by every read of the program's clock.
    auto now = FNow;
    SetClockForTesting([now] { return *now; });
}

FixedClock::~FixedClock()
{
    SetClockForTesting({});
}

void FixedClock::Set(const QDateTime &now)
{
    *FNow = now;
}

void FixedClock::AdvanceMSecs(qint64 msecs)
{
    *FNow = FNow->addMSecs(msecs);
}

QDateTime FixedClock::Current() const
{
    return *FNow;
}

QString DataFile(const QString &name)
{
    return QStringLiteral(OXLET_TEST_DATA_DIR) + u'/' + name;
}

QString DataFileText(const QString &name)
{
    return QString::fromUtf8(ReadFile(DataFile(name)));
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // True only when every byte was written. An empty array gives an empty, truncated file and
    // true.
    return file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QByteArray Utf16File(const QString &text)
{
    // Byte-order mark first, then each UTF-16 unit with its low byte first: 'A' (0x0041) becomes
    // 41 00.
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

bool InstallConfiguration(const QString &text)
{
    return WriteFile(ConfigurationFilePath(), Utf16File(text));
}

} // namespace TestSupport
