// The paths and user agents of the Veltrane server's four endpoints.
#pragma once

#include <QString>

namespace ServerEndpoints {

// The address of a client that has not been set up: nothing is sent to it.
inline constexpr char16_t UnconfiguredAddress[] = u"http://127.0.0.1";

QString ConnectionCheckUrl(const QString &address);
// The device status query is appended by the caller.
QString ConfigurationDownloadUrl(const QString &address);
QString AuditUploadUrl(const QString &address);
QString CallHomeUrl(const QString &address, const QString &statusQuery);

// "Mozilla/3.0 (compatible; oxlet Library)": download, upload and call-home.
QString LibraryUserAgent();
// "oxlet / oxlet (compatible;)": the connection check.
QString ConnectionCheckUserAgent();

} // namespace ServerEndpoints
