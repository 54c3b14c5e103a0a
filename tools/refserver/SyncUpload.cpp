/*
 * Validates an uploaded sync file check by check and derives a storage name from its session name.
 * CheckSyncUpload returns at the first failed check with Error set and Valid still false; only a
 * file that passes every check comes back Valid with its SessionName.
 */
#include "SyncUpload.h"

#include "IniDocument.h"

using namespace Qt::StringLiterals;

namespace RefServer {

SyncUploadCheck CheckSyncUpload(const QByteArray &contentType, const QByteArray &body)
{
    SyncUploadCheck check;
    // Only the prefix is compared, lower-cased after trimming, so "Text/Plain;
    // charset=windows-1252" passes.
    if (!contentType.trimmed().toLower().startsWith("text/plain")) {
        check.Error = u"Content-Type must be text/plain."_s;
        return check;
    }
    if (body.isEmpty()) {
        check.Error = u"Empty sync file."_s;
        return check;
    }
    // A UTF-16 file (or any binary) has NUL bytes, which 8-bit text never holds.
    if (body.contains('\0')) {
        check.Error = u"The sync file is not 8-bit text."_s;
        return check;
    }
    const IniDocument doc = IniDocument::FromText(DecodeWindows1252(body));
    // A Name made only of spaces is trimmed to empty and refused like a missing one.
    check.SessionName = doc.ReadString(u"Header"_s, u"Name"_s).trimmed();
    if (check.SessionName.isEmpty()) {
        check.Error = u"No [Header] section with a Name."_s;
        return check;
    }
    check.Valid = true;
    return check;
}

QString StoredUploadFileName(const QString &sessionName)
{
    QString name = sessionName;
    // Only ASCII letters and digits count as plain, so "Week 3/é" becomes "Week_3__"; an empty
    // name yields just the extension.
    for (QChar &c : name) {
        const char16_t u = c.unicode();
        const bool plain = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                           (u >= u'0' && u <= u'9') || u == u'-' || u == u'_';
        if (!plain)
            c = u'_';
    }
    return name + u".corvenal"_s;
}

} // namespace RefServer
