/*
 * Builds the texts that identify this installation from the running system. CurrentOSVersion turns
 * the platform, CPU architecture and version numbers into integer codes. PlatformName and
 * ArchitectureName turn those codes back into words, and PlatformDescription joins them with the
 * bitness into a dotted string. DeviceName adds the device type, the device name and the auditor's
 * user part, then swaps spaces for dots and lowercases the result. AddDeviceInfo writes the same
 * facts as labelled lines into the audit's log. Every call asks the system again; only the pattern
 * is kept between calls.
 */
#include "DeviceInfo.h"

#include "AuditObj.h"
#include "Constants.h"
#include "Utils.h"

#include <QOperatingSystemVersion>
#include <QRegularExpression>
#include <QSysInfo>

using namespace Qt::StringLiterals;

OSVersionInfo CurrentOSVersion()
{
    OSVersionInfo info;
#if defined(Q_OS_WIN)
    info.Platform = 0;
    const auto version = QOperatingSystemVersion::current();
    info.Major = version.majorVersion();
    info.Minor = version.minorVersion();
    info.Build = version.microVersion();
#elif defined(Q_OS_MACOS)
    info.Platform = 1;
#elif defined(Q_OS_ANDROID)
    info.Platform = 3;
#else
    info.Platform = 5;
#endif
#if !defined(Q_OS_WIN)
    // The version comes from the kernel string: "6.5.0-14" gives 6, 5, 0, and "5.15" gives Build 0
    // because the empty third capture reads as 0. A string with no match leaves all three at 0.
    static const QRegularExpression numbers(u"^(\\d+)\\.(\\d+)(?:\\.(\\d+))?"_s);
    const QRegularExpressionMatch match = numbers.match(QSysInfo::kernelVersion());
    if (match.hasMatch()) {
        info.Major = match.captured(1).toInt();
        info.Minor = match.captured(2).toInt();
        info.Build = match.captured(3).toInt();
    }
#endif
    // Any name other than these three counts as code 1, including "x86_64".
    const QString arch = QSysInfo::currentCpuArchitecture();
    if (arch == u"i386")
        info.Architecture = 0;
    else if (arch == u"arm")
        info.Architecture = 2;
    else if (arch == u"arm64")
        info.Architecture = 3;
    else
        info.Architecture = 1;
    return info;
}

QString PlatformName(int code)
{
    switch (code) {
    case 0:
        return u"Windows"_s;
    case 1:
        return u"macOS"_s;
    case 2:
        return u"IOS"_s;
    case 3:
        return u"Android"_s;
    case 4:
        return u"winrt"_s;
    case 5:
        return u"Linux"_s;
    // Codes outside 0 to 5 give an empty text, so PlatformDescription would then begin with ".".
    default:
        return QString();
    }
}

QString ArchitectureName(int code)
{
    switch (code) {
    case 0:
    case 1:
        return u"Intel"_s;
    case 2:
    case 3:
        return u"ARM"_s;
    default:
        return QString();
    }
}

QString BitnessText()
{
    // The pointer size of this build in bits, for example "64".
    return QString::number(QSysInfo::WordSize);
}

QString PlatformDescription()
{
    const OSVersionInfo os = CurrentOSVersion();
    // Gives, for example, "Linux.Intel.64.6.5"; the build number is left out.
    return PlatformName(os.Platform) + u'.' + ArchitectureName(os.Architecture) + u'.' +
           BitnessText() + u'.' + QString::number(os.Major) + u'.' + QString::number(os.Minor);
}

QString UserPart(const QString &text)
{
    const qsizetype at = text.indexOf(u'@');
    return at < 0 ? text : text.left(at);
}

QString DeviceName(TAuditObj &audit)
{
    const TObserverObj *auditor = audit.GetCurrentAuditor();
    // With no current auditor the text becomes, for example, "auditor.42", which UserPart keeps
    // whole because it has no "@".
    const QString auditorText =
        auditor ? auditor->Name() : u"auditor."_s + QString::number(audit.ID());
    const QString deviceType =
        EnumDisplayName(DeviceTypeName(audit.Account().AuditDeviceType), u"_"_s, u"."_s, 2);
    QString name = u"ca."_s + GetVariable(2) + u'.' + PlatformDescription() + u'.' + deviceType +
                   u'.' + GetDeviceName() + u'.' + UserPart(auditorText);
    // Spaces become separators, so a device name "My PC" ends up as "my.pc" in the dotted name.
    name.replace(u' ', u'.');
    return name.toLower();
}

void AddDeviceInfo(TAuditObj &audit)
{
    const OSVersionInfo os = CurrentOSVersion();
    TLogList &log = audit.Log();
    log.Add(u"App Version : "_s + GetAppVersion());
    log.Add(u"Architecture : "_s + ArchitectureName(os.Architecture));
    log.Add(u"Platform : "_s + PlatformName(os.Platform));
    log.Add(QString());
    log.Add(u"OS Version Major : "_s + QString::number(os.Major));
    log.Add(u"OS Version Minor : "_s + QString::number(os.Minor));
    log.Add(u"OS Build : "_s + QString::number(os.Build));
    log.Add(QString());
    log.Add(u"MAC : "_s + GetMACAddress());
    log.Add(u"Device Name : "_s + DeviceName(audit));
    // This is the same device type as in the name, but with spaces where the name has dots.
    log.Add(u"Device Type : "_s +
            EnumDisplayName(DeviceTypeName(audit.Account().AuditDeviceType), u"_"_s, u" "_s, 2));
    log.Add(u"OS : "_s + BitnessText() + u" bit"_s);
    log.Add(QString());
}
