// A small blocking HTTP/HTTPS client over libcurl. The object holds the settings of one use
// (time-outs, user agent, headers, credentials); every request runs on an easy handle of its own
// on the calling thread.
#pragma once

#include "ServerKeyCheck.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>

struct THttpResponse
{
    // True when a complete answer arrived, whatever its status.
    bool Answered = false;
    qint32 StatusCode = 0;
    QString StatusText;
    QByteArray ContentType;
    QByteArray Body;
    // Why no answer came (refused, time-out, too slow, TLS failure, a changed server key,
    // malformed address, cut short).
    QString ErrorMessage;
    // The server asked for Basic authentication over plain HTTP: the password was not sent.
    bool BasicRefused = false;
    // HTTPS: what the last handshake found of the server's key (Origin empty over plain HTTP).
    TServerKeySeen ServerKey;

    // The body decoded with the charset the Content-Type names; UTF-8 when it names none or one
    // that is not known.
    QString Text() const;
};

class THttpClient
{
public:
    // Answers larger than this are refused rather than held in memory.
    static constexpr qint64 DefaultMaxBodySize = 64 * 1024 * 1024;
    // What a headers-only request reads at most of the bodies of answers it passes over (a
    // redirect's, say).
    static constexpr qint64 HeadersOnlyBodyLimit = 64 * 1024;

    void setConnectTimeout(int msecs) { FConnectTimeout = msecs; }
    int ConnectTimeout() const { return FConnectTimeout; }
    // The longest silence allowed once connected, while sending the request or waiting for and
    // reading the answer.
    void setResponseTimeout(int msecs) { FResponseTimeout = msecs; }
    int ResponseTimeout() const { return FResponseTimeout; }
    // The ceiling on the whole request, connecting included; 0 for none.
    void setTotalTimeout(int msecs) { FTotalTimeout = msecs; }
    int TotalTimeout() const { return FTotalTimeout; }
    // The floor on speed: the request fails like a time-out when, once under way, it moves less
    // than bytes in any window of seconds (as an average rate); 0 bytes for none.
    void setLowSpeedLimit(qint64 bytes, int seconds)
    {
        FLowSpeedBytes = bytes;
        FLowSpeedSeconds = seconds;
    }
    qint64 LowSpeedBytes() const { return FLowSpeedBytes; }
    int LowSpeedSeconds() const { return FLowSpeedSeconds; }
    void setUserAgent(const QString &value) { FUserAgent = value; }
    QString UserAgent() const { return FUserAgent; }
    // Replaces a header of that name, or adds it.
    void setHeader(const QByteArray &name, const QByteArray &value);
    // Presented only when the server asks for authentication, for any realm: over HTTPS with the
    // method the server names, over plain HTTP only with Digest (a Basic answer would carry the
    // password in clear). An HTTPS request with credentials follows no redirect to plain HTTP.
    void setCredentials(const QString &userName, const QString &password);
    void setMaxBodySize(qint64 bytes) { FMaxBodySize = bytes; }
    // When set, the request ends as soon as the status line and headers of the final answer have
    // arrived: its body is never read (only the status matters). Redirects are followed; an
    // authentication challenge is a final answer.
    void setHeadersOnly(bool value) { FHeadersOnly = value; }
    bool HeadersOnly() const { return FHeadersOnly; }
    // Which HTTPS servers are trusted: see TServerTrust. Every client has its own; keys it meets
    // for the first time are trusted for the rest of its requests.
    TServerTrust &Trust() { return FTrust; }
    const TServerTrust &Trust() const { return FTrust; }
    // A request in progress ends without an answer soon after the flag turns true.
    void setCancelFlag(const std::atomic<bool> *flag) { FCancel = flag; }

    THttpResponse Get(const QString &url);
    THttpResponse Post(const QString &url, const QByteArray &body);

private:
    struct TRequest;

    THttpResponse perform(const QString &url, const QByteArray *postBody);
    // Sets the options of an easy handle (a CURL *) from these settings.
    void configure(void *easy, TRequest &request, const QByteArray *postBody);

    int FConnectTimeout = 60000;
    int FResponseTimeout = 5000;
    int FTotalTimeout = 0;
    qint64 FLowSpeedBytes = 0;
    int FLowSpeedSeconds = 0;
    QString FUserAgent;
    QList<QPair<QByteArray, QByteArray>> FHeaders;
    bool FHasCredentials = false;
    QString FUserName;
    QString FPassword;
    qint64 FMaxBodySize = DefaultMaxBodySize;
    bool FHeadersOnly = false;
    TServerTrust FTrust;
    const std::atomic<bool> *FCancel = nullptr;
};

// The log line of an answer whose BasicRefused is set.
QString BasicRefusedMessage();

// The charset parameter of a Content-Type value, lower-cased; empty when there is none.
QByteArray CharsetOf(const QByteArray &contentType);
