// What the server accepts on its upload page: one sync file, 8-bit Windows-1252 text in the INI
// layout the client writes, whose [Header] section names the session.
#pragma once

#include <QByteArray>
#include <QString>

namespace RefServer {

struct SyncUploadCheck
{
    bool Valid = false;
    QString SessionName; // [Header] Name
    QString Error;       // why it was refused, when not valid
};

SyncUploadCheck CheckSyncUpload(const QByteArray &contentType, const QByteArray &body);

// The name under which an accepted sync file is stored: the session name with every character
// other than letters, digits, "-" and "_" replaced by "_", followed by ".corvenal". A session name
// can therefore never reach outside the upload folder.
QString StoredUploadFileName(const QString &sessionName);

} // namespace RefServer
