// A small blocking HTTP/HTTPS client over libcurl. The object holds the settings of one use
// (time-outs, user agent, headers, credentials); every request runs on an easy handle of its own
// on the calling thread.
#pragma once

#include <QByteArray>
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
    // Why no answer came (refused, time-out, TLS failure, malformed address, cut short).
    QString ErrorMessage;

    // The body decoded with the charset the Content-Type names; UTF-8 when it names none or one
    // that is not known.
    QString Text() const;
};

class THttpClient
{
public:
    // Answers larger than this are refused rather than held in memory.
    static constexpr qint64 DefaultMaxBodySize = 64 * 1024 * 1024;

    void setConnectTimeout(int msecs) { FConnectTimeout = msecs; }
    int ConnectTimeout() const { return FConnectTimeout; }
    // The longest silence allowed once connected, while sending the request or waiting for and
    // reading the answer.
    void setResponseTimeout(int msecs) { FResponseTimeout = msecs; }
    int ResponseTimeout() const { return FResponseTimeout; }
    void setUserAgent(const QString &value) { FUserAgent = value; }
    QString UserAgent() const { return FUserAgent; }
    // Replaces a header of that name, or adds it.
    void setHeader(const QByteArray &name, const QByteArray &value);
    // Presented only when the server asks for authentication (Basic or Digest), for any realm.
    void setCredentials(const QString &userName, const QString &password);
    void setMaxBodySize(qint64 bytes) { FMaxBodySize = bytes; }
    // When set, the body is not kept (only the status matters).
    void setDiscardBody(bool value) { FDiscardBody = value; }
    // A request in progress ends without an answer soon after the flag turns true.
    void setCancelFlag(const std::atomic<bool> *flag) { FCancel = flag; }

    THttpResponse Get(const QString &url) const;
    THttpResponse Post(const QString &url, const QByteArray &body) const;

private:
    struct TRequest;

    THttpResponse perform(const QString &url, const QByteArray *postBody) const;
    // Sets the options of an easy handle (a CURL *) from these settings.
    void configure(void *easy, TRequest &request, const QByteArray *postBody) const;

    int FConnectTimeout = 60000;
    int FResponseTimeout = 5000;
    QString FUserAgent;
    QList<QPair<QByteArray, QByteArray>> FHeaders;
    bool FHasCredentials = false;
    QString FUserName;
    QString FPassword;
    qint64 FMaxBodySize = DefaultMaxBodySize;
    bool FDiscardBody = false;
    const std::atomic<bool> *FCancel = nullptr;
};

// The charset parameter of a Content-Type value, lower-cased; empty when there is none.
QByteArray CharsetOf(const QByteArray &contentType);
