/*
 * Collects device and audit values into a query of key=value pairs, percent-encodes URLs byte by
 * byte, and writes sync log lines. CaptureStatusValues reads the audit object once.
 * BuildStatusQuery(values) then adds clock, network, operating-system and program values, so it
 * can run away from the object's thread. The overload that takes the object simply chains the two.
 */
#include "StatusQuery.h"

#include "AuditObj.h"
#include "DeviceInfo.h"
#include "Utils.h"

#include <QLocale>
#include <QSysInfo>

using namespace Qt::StringLiterals;

TStatusValues CaptureStatusValues(TAuditObj &AuditObj)
{
    TStatusValues values;
    values.Device = DeviceName(AuditObj);
    values.Audits = AuditObj.AuditsToSync();
    values.LastAuditor = AuditObj.GetAuditorID(AuditObj.Auditor());
    values.LastPcid = AuditObj.FindPCAIDByIndex(AuditObj.Facility(), AuditObj.PatientCareArea());
    values.Position = AuditObj.PositionRec();
    values.UserName = AuditObj.CurrentLoggedInUser();
    return values;
}

QString BuildStatusQuery(TAuditObj &AuditObj)
{
    return BuildStatusQuery(CaptureStatusValues(AuditObj));
}

QString OSDescription()
{
    const OSVersionInfo os = CurrentOSVersion();
    return QSysInfo::prettyProductName() + u' ' + QString::number(os.Major) + u'.' +
           QString::number(os.Minor) + u" ("_s + QString::number(os.Build) + u')';
}

QString BuildStatusQuery(const TStatusValues &values)
{
    const OSVersionInfo os = CurrentOSVersion();
    // The C locale keeps the digits ASCII whatever the user's locale. The result is always 14
    // characters: month, day, four-digit year, then the 24-hour time, with no separators.
    const QString time = QLocale::c().toString(CurrentDateTime(), u"MMddyyyyHHmmss"_s);
    // Each value is joined as it stands. Numbers go through QString::number and the coordinates
    // through FloatToText. The MAC address is lower-cased.
    return u"time="_s + time + u"&mac="_s + GetMACAddress().toLower() + u"&device="_s +
           values.Device + u"&audits="_s + QString::number(values.Audits) + u"&lastauditor="_s +
           QString::number(values.LastAuditor) + u"&lastpcid="_s +
           QString::number(values.LastPcid) + u"&version="_s + GetAppVersion() + u"&os="_s +
           OSDescription() + u"&lat="_s + FloatToText(values.Position.Latitude) + u"&long="_s +
           FloatToText(values.Position.Longitude) + u"&platform="_s + QString::number(os.Platform) +
           u"&username="_s + values.UserName + u"&machinename="_s + GetDeviceName() + u"&arch="_s +
           QString::number(os.Architecture) + u"&fileformat=2"_s + u"&auditinterface="_s +
           QString::number(static_cast<int>(GetDeviceType()));
}

QString EncodeURL(const QString &url)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    const QByteArray bytes = url.toUtf8();
    QByteArray encoded;
    encoded.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // For example, a space (0x20) becomes "%20" and an "é" (UTF-8 bytes 0xC3 0xA9) becomes
        // "%C3%A9". '&', '=', '?' and '/' pass through, so the query's structure survives.
        const bool escape = byte < 0x21 || byte > 0x7E || c == '"' || c == '#' || c == '%' ||
                            c == '\'' || c == '<' || c == '>';
        if (escape) {
            encoded.append('%');
            // High nibble first: '#' (0x23) gives '%', '2', '3'.
            encoded.append(Hex[byte >> 4]);
            encoded.append(Hex[byte & 0x0F]);
        } else {
            encoded.append(c);
        }
    }
    // Every byte left is printable ASCII, so the Latin-1 conversion is exact.
    return QString::fromLatin1(encoded);
}

void SyncLog(TAuditObj *AuditObj, const QString &Text)
{
    if (!AuditObj)
        return;
    AuditObj->Log().Add(LogStamp24(CurrentDateTime()) + u' ' + Text);
}
