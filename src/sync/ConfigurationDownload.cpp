/*
 * Downloads the configuration with a GET that carries the device's status query, and checks the
 * answer. When the answer names an organisation and at least one auditor, the device's own
 * Appliance keys are written into it and it replaces the configuration file. A body beginning with
 * "result=" counts as the server's refusal, and its first line is logged. After a successful
 * replacement the audit object is reloaded and RecordSyncTime stamps the sync.
 */
#include "ConfigurationDownload.h"

#include "AuditObj.h"
#include "ConfigFile.h"
#include "Constants.h"
#include "HttpClient.h"
#include "ServerEndpoints.h"
#include "StatusQuery.h"

using namespace Qt::StringLiterals;

namespace {
const QString Appliance = u"Appliance"_s;
const QString Sync = u"Sync"_s;
const QString Refusal = u"result="_s;
} // namespace

QString NotAConfiguration(const IniDocument &document)
{
    // trimmed() makes a Company of only spaces count as missing.
    if (document.ReadString(Appliance, u"Company"_s).trimmed().isEmpty())
        return u"it names no organisation"_s;
    if (document.KeyCount(u"Auditors"_s) == 0)
        return u"it names no auditor"_s;
    return QString();
}

QStringList SplitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    // Trace: "a\r\nb\n" gives "a" and "b", because the LF after the CR is skipped and the final LF
    // ends at size. "a\n\nb" gives "a", "", "b". Empty text gives an empty list.
    while (start < size) {
        qsizetype end = start;
        while (end < size && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        lines.append(text.mid(start, end - start));
        if (end < size && text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

void WriteDeviceKeys(IniDocument &document, const TDeviceKeys &keys)
{
    document.WriteString(Appliance, u"RemoteURL"_s, keys.RemoteURL);
    document.WriteInteger(Appliance, u"DeviceType"_s, keys.DeviceType);
    document.WriteInteger(Appliance, u"Last User"_s, keys.LastUser);
    document.WriteInteger(Appliance, u"Facility"_s, keys.Facility);
    document.WriteInteger(Appliance, u"PatientCareArea"_s, keys.PatientCareArea);
}

bool RecordSyncTime(TAuditObj &AuditObj)
{
    const TDateTime now = Now();
    const bool saved = ConfigFile::Update([now](IniDocument &ini) {
        ini.WriteFloat(Sync, u"Last"_s, now);
        // LatestHash is read from the document being updated, inside the same callback as the new
        // Last.
        ini.WriteString(Sync, u"Hash"_s, ini.ReadString(Sync, u"LatestHash"_s));
    });
    if (!saved)
        SyncLog(&AuditObj, u"Error Setting Last Sync Time."_s);
    return saved;
}

TResultCode DownloadConfiguration(TAuditObj &AuditObj, THttpClient &Client)
{
    // status stays 401 unless the configuration is taken over; it only chooses the final log line.
    qint32 status = 401;
    TResultCode result = rcError;
    SyncLog(&AuditObj, u"Updating Sync Configuration from "_s + AuditObj.Company() + u'.');

    const TAccountRec account = AuditObj.Account();
    // The status query is appended to the download address before the whole URL is encoded.
    const QString url = EncodeURL(ServerEndpoints::ConfigurationDownloadUrl(account.HostName) +
                                  BuildStatusQuery(AuditObj));
    const THttpResponse answer = Client.Get(url);
    if (answer.BasicRefused)
        SyncLog(&AuditObj, BasicRefusedMessage());
    QString body;
    QStringList lines;
    if (answer.Answered) {
        body = answer.Text();
        lines = SplitLines(body);
    } else {
        SyncLog(&AuditObj, u"Updating Sync Configuration : "_s + answer.ErrorMessage);
    }

    // company appears only in the no-answer log line.
    const QString company = GetVariable(8);
    // A 200 answer with an empty body has no lines and falls to the last branch, which logs for
    // example "OK (200)".
    if (answer.Answered && answer.StatusCode == 200 && !lines.isEmpty()) {
        IniDocument document =
            body.startsWith(Refusal) ? IniDocument() : IniDocument::FromText(lines.join(u"\r\n"_s));
        const QString notConfiguration = NotAConfiguration(document);
        if (body.startsWith(Refusal)) {
            SyncLog(&AuditObj, lines.first());
        } else if (!notConfiguration.isEmpty()) {
            SyncLog(&AuditObj, u"The server's answer is not a configuration: "_s +
                                   notConfiguration + u". The configuration stays as it was."_s);
        } else {
            // The device's own selections go into the new text before it replaces the file, in
            // one atomic write: a failed write leaves the previous configuration in place.
            WriteDeviceKeys(document,
                            {account.HostName, account.AuditDeviceType, AuditObj.Auditor(),
                             AuditObj.Facility(), AuditObj.PatientCareArea()});
            QString error;
            // On failure the file and the object stay as they were, and result stays rcError.
            if (ReplaceConfigurationKeepingSessions(std::move(document), &error)) {
                status = 200;
                result = rcOK;
                AuditObj.Reload();
                // Its return is ignored: a failed write is logged inside it, and the sync still
                // returns rcOK.
                RecordSyncTime(AuditObj);
            } else {
                SyncLog(&AuditObj, u"Error Saving Configuration file : "_s + error);
            }
        }
    } else if (!answer.Answered) {
        SyncLog(&AuditObj, u"No Response from "_s + company + u" Server."_s);
    } else {
        // Any other answered status logs its text and code, for example "Not Found (404)".
        SyncLog(&AuditObj, answer.StatusText + u" ("_s + QString::number(answer.StatusCode) + u')');
    }
    SyncLog(&AuditObj, status == 200 ? u"Sync Successful."_s : u"Sync Failed."_s);
    return result;
}
