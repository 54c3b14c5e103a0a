#include "AuditUpload.h"

#include "AuditObj.h"
#include "ConfigFile.h"
#include "Constants.h"
#include "HttpClient.h"
#include "ServerEndpoints.h"
#include "StatusQuery.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

const QString Accepted = u"result=1"_s;

QString UploadUrl(const TAuditObj &AuditObj, TSyncMethod sessionSyncMethod)
{
    if (sessionSyncMethod != smVeltrane)
        return DefaultUploadAddress().toLower();
    QString address = AuditObj.Account().HostName;
    if (!address.contains(u"https:"_s) && !address.contains(u"http:"_s))
        address.prepend(u"http://"_s);
    return ServerEndpoints::AuditUploadUrl(address);
}

QString BackupPath(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.isEmpty())
        return path + u".bak"_s;
    return path.left(path.size() - suffix.size()) + u"bak"_s;
}

enum class Outcome { Answered, NotSent, NoAnswer };

struct Attempt
{
    Outcome Result = Outcome::NotSent;
    QString Answer;
};

// Loads one session into an object of its own, writes its sync file and posts it.
Attempt SendSession(TAuditObj &AuditObj, THttpClient &Client, const QString &FilePath)
{
    Attempt attempt;
    TAuditObj session;
    if (!session.LoadFromStream(FilePath).Loaded) {
        SyncLog(&AuditObj, u"Unable to read "_s + FilePath + u". Audit not Sync'd"_s);
        return attempt;
    }
    const TObserverObj *observer = session.GetCurrentAuditor(QString());
    if (!observer) {
        SyncLog(&AuditObj, u"Unable to determine Observer. Audit not Sync'd"_s);
        return attempt;
    }
    SyncLog(&AuditObj, u"Sync'ing Audit Session "_s + QFileInfo(FilePath).completeBaseName());
    const TSyncMethod syncMethod = session.Account().SyncMethod;
    const QString syncFile = session.ConvertAuditToSync(syncMethod, observer->Email(), mfVeltrane);
    QFile file(syncFile);
    if (syncFile.isEmpty() || !file.exists() || !file.open(QIODevice::ReadOnly)) {
        SyncLog(&AuditObj, u"Unable to Sync "_s + FilePath + u" converted file "_s + syncFile +
                               u" not found."_s);
        return attempt;
    }
    const QByteArray body = file.readAll();
    Client.setHeader("Content-Type", "text/plain");
    const THttpResponse response = Client.Post(UploadUrl(AuditObj, syncMethod), body);
    if (!response.Answered) {
        attempt.Result = Outcome::NoAnswer;
        return attempt;
    }
    attempt.Result = Outcome::Answered;
    attempt.Answer = response.Text();
    return attempt;
}

} // namespace

bool LoadAuditHeaders(QStringList &List)
{
    List.clear();
    QString error;
    const IniDocument ini = ConfigFile::Read(&error);
    if (!error.isEmpty())
        return false;
    for (const IniDocument::Entry &entry : ini.Entries(u"Audit Headers"_s))
        List.append(entry.Key + u'=' + entry.Value);
    return true;
}

bool UploadAudits(TAuditObj &AuditObj, THttpClient &Client)
{
    QStringList headers;
    if (!LoadAuditHeaders(headers)) {
        // Downloading now would replace an index that could not be read: those sessions would
        // no longer be listed.
        SyncLog(&AuditObj, u"Unable to read the list of audits to sync."_s);
        return true;
    }
    bool failed = false;
    for (const QString &header : std::as_const(headers)) {
        const qsizetype equals = header.indexOf(u'=');
        const QString sessionName = header.left(equals);
        const QString filePath = header.mid(equals + 1);
        if (!QFileInfo::exists(filePath))
            continue;
        const Attempt attempt = SendSession(AuditObj, Client, filePath);
        if (attempt.Result == Outcome::NoAnswer)
            return true; // this entry and all after it stay listed
        if (attempt.Answer == Accepted) {
            // A ".bak" of that name may already exist; the session then keeps its file name.
            QFile::rename(filePath, BackupPath(filePath));
            DeleteAuditHeader(sessionName);
        } else {
            failed = true;
        }
    }
    return failed;
}
