/*
 * Stateless helpers: the app version from the build constant, elapsed-time text built from a
 * duration counted in days, padding and small string helpers, platform and device identification,
 * and a heap trim. FormatElapsedTime and FormatElapsedTimeFull both split the duration with
 * splitDuration, assemble parts from FormatElapsedPart and daysPart, and pass the result through
 * applyZeroRule. Device model, maker and MAC address come from first lines of Linux sysfs files
 * read by readFirstLine, with a fixed fallback text when a file is missing or blank. No state is
 * kept between calls.
 */
#include "Utils.h"

#include "BuildConfig.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QVersionNumber>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cmath>

using namespace Qt::StringLiterals;

QString GetAppVersion()
{
    const QVersionNumber version =
        QVersionNumber::fromString(QString::fromUtf16(oxlet::build::AppVersion));
    if (version.segmentCount() == 0)
        return u"?"_s;
    QStringList parts;
    for (int i = 0; i < 4; ++i)
        parts << QString::number(version.segmentAt(i));
    return parts.join(u'.');
}

QString FormatElapsedPart(int value, int width, const QString &unit)
{
    // Zero and negative values give an empty string, so the joined text can carry stray spaces; 5
    // with width 2 and "m" gives "05 m".
    if (value < 1)
        return QString();
    return PadLeft(QString::number(value), width, u'0') + u' ' + unit;
}

namespace {
struct ElapsedParts
{
    qint64 days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

ElapsedParts splitDuration(double duration)
{
    ElapsedParts parts;
    // The whole part counts days and the fraction of a day becomes seconds of the day; 1.5 gives 1
    // day and 43200 seconds.
    const double whole = std::trunc(duration);
    parts.days = static_cast<qint64>(whole);
    // Truncated, not rounded: 61 s held as 61/86400 of a day gives 60.99999999999999.
    const auto secondsOfDay = static_cast<qint64>(std::trunc((duration - whole) * SecondsPerDay));
    // 3725 seconds of the day split into 1 h, 2 m (125 % 60 after 3600 is removed) and 5 s.
    parts.hours = static_cast<int>(secondsOfDay / 3600);
    parts.minutes = static_cast<int>((secondsOfDay % 3600) / 60);
    parts.seconds = static_cast<int>(secondsOfDay % 60);
    return parts;
}

QString applyZeroRule(const QString &result, bool zero, int seconds)
{
    // Applies only when the caller asked for it and every shown part was empty; otherwise the
    // result keeps its stray spaces, such as " 05 s".
    if (zero && result.trimmed().isEmpty() && seconds == 0)
        return u"0 s"_s;
    return result;
}

QString daysPart(qint64 days)
{
    // Two digits at least; a count of 100 days or more keeps all its digits.
    if (days < 1)
        return QString();
    return PadLeft(QString::number(days), 2, u'0') + u" d"_s;
}
} // namespace

QString FormatElapsedTime(TDateTime duration, bool zero)
{
    // The sign is dropped, so -0.5 and 0.5 format alike.
    const ElapsedParts p = splitDuration(std::fabs(duration));
    QString result;
    // Shows the two largest units in range: under an hour minutes and seconds, under a day hours
    // and minutes, else days and hours; 3725 s gives "01 h 02 m".
    if (p.days == 0 && p.hours == 0)
        result = FormatElapsedPart(p.minutes, 2, u"m"_s) + u' ' +
                 FormatElapsedPart(p.seconds, 2, u"s"_s);
    else if (p.days == 0)
        result =
            FormatElapsedPart(p.hours, 2, u"h"_s) + u' ' + FormatElapsedPart(p.minutes, 2, u"m"_s);
    else
        result = daysPart(p.days) + u' ' + FormatElapsedPart(p.hours, 2, u"h"_s);
    return applyZeroRule(result, zero, p.seconds);
}

QString FormatElapsedTimeFull(TDateTime duration, bool zero)
{
    const ElapsedParts p = splitDuration(duration);
    // Empty parts leave their separators, so 65 s gives "  01 m 05 s".
    const QString result = daysPart(p.days) + u' ' + FormatElapsedPart(p.hours, 2, u"h"_s) + u' ' +
                           FormatElapsedPart(p.minutes, 2, u"m"_s) + u' ' +
                           FormatElapsedPart(p.seconds, 2, u"s"_s);
    return applyZeroRule(result, zero, p.seconds);
}

QString PadLeft(const QString &text, int width, QChar fill)
{
    // Longer text is returned whole, never cut to width.
    if (text.size() >= width)
        return text;
    return QString(width - text.size(), fill) + text;
}

QString BoolToDigit(bool value)
{
    return value ? u"1"_s : u"0"_s;
}

QString EnumDisplayName(const QString &name, const QString &search, const QString &replacement,
                        int count)
{
    // Drops the first count characters (a negative count drops none), then replaces every
    // occurrence of search; an empty search or one equal to the replacement leaves the rest
    // unchanged.
    QString result = name.mid(qMax(0, count));
    if (search != replacement && !search.isEmpty())
        result.replace(search, replacement);
    return result;
}

QString GetPlatformName()
{
#if defined(Q_OS_WIN)
    return u"Win64"_s;
#else
    return u"Linux64"_s;
#endif
}

bool IsHTTPURL(const QString &text)
{
    const QString lower = text.toLower();
    return lower.contains(u"http://"_s) || lower.contains(u"https://"_s);
}

void DeleteFilesByMask(const QString &folder, const QString &mask)
{
    const QDir dir(folder);
    // Hidden and system files matching the mask are removed too; each remove's result is ignored.
    const QStringList names = dir.entryList({mask}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names)
        QFile::remove(dir.filePath(name));
}

QString GetDeviceName()
{
    // The COMPUTERNAME variable wins when set; without it, Windows gives an empty name and other
    // systems the host name.
    const QString computerName = qEnvironmentVariable("COMPUTERNAME");
    if (!computerName.isEmpty())
        return computerName;
#if defined(Q_OS_WIN)
    return QString();
#else
    return QSysInfo::machineHostName();
#endif
}

namespace {
QString readFirstLine(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty string, which the callers turn into their fallback text.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readLine()).trimmed();
}
} // namespace

QString GetDeviceModel()
{
#if defined(Q_OS_WIN)
    return u"Windows"_s;
#else
    const QString product = readFirstLine(u"/sys/class/dmi/id/product_name"_s);
    return product.isEmpty() ? u"Linux"_s : product;
#endif
}

QString GetDeviceManufacturer()
{
#if defined(Q_OS_WIN)
    return u"Microsoft"_s;
#else
    const QString vendor = readFirstLine(u"/sys/class/dmi/id/sys_vendor"_s);
    return vendor.isEmpty() ? u"Linux"_s : vendor;
#endif
}

QString GetMACAddress()
{
    // The first non-loopback interface with a hardware address, in name order.
    const QDir net(u"/sys/class/net"_s);
    // Sorted by name, so the same interface is picked on every run.
    const QStringList interfaces = net.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : interfaces) {
        if (name == u"lo")
            continue;
        const QString address = readFirstLine(net.filePath(name + u"/address"_s)).toUpper();
        // Seventeen characters is six hex pairs joined by colons; an all-zero address is treated
        // as none.
        if (address.size() == 17 && address != u"00:00:00:00:00:00")
            return address;
    }
    // Also the result when the folder is absent and the list is empty.
    return u"00:00:00:00:00:00"_s;
}

void ReleaseFreedHeap()
{
#ifdef __GLIBC__
    // Argument 0 keeps no spare padding at the top of the heap; builds without glibc do nothing
    // here.
    malloc_trim(0);
#endif
}
