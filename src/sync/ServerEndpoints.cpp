/*
 * Builds the server's endpoint URLs by appending a fixed path to the server address, and makes the
 * two user-agent strings.
 */
#include "ServerEndpoints.h"

#include "Constants.h"

using namespace Qt::StringLiterals;

namespace ServerEndpoints {

QString ConnectionCheckUrl(const QString &address)
{
    // The address is used as given, case included.
    return address + u"/auth.login.html"_s;
}

QString ConfigurationDownloadUrl(const QString &address)
{
    // Only the address is lower-cased, so the status query that the caller appends afterwards
    // keeps its case.
    return address.toLower() + u"/sync.htm?type=ini&"_s;
}

QString AuditUploadUrl(const QString &address)
{
    return (address + u"/audit.htm"_s).toLower();
}

QString CallHomeUrl(const QString &address, const QString &statusQuery)
{
    // The whole URL is lower-cased, so the status query's values reach the server in lower case
    // too.
    return (address + u"/nubostate.htm"_s + u'?' + statusQuery).toLower();
}

QString LibraryUserAgent()
{
    return u"Mozilla/3.0 (compatible; "_s + GetVariable(2) + u" Library)"_s;
}

QString ConnectionCheckUserAgent()
{
    return GetVariable(2) + u" / "_s + GetVariable(2) + u" (compatible;)"_s;
}

} // namespace ServerEndpoints
