#include "AuditUpload.h"

#include "AuditObj.h"
#include "ConfigFile.h"
#include "Constants.h"
#include "HttpClient.h"
#include "ServerEndpoints.h"
#include "SessionFiles.h"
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

// Answered: the server answered the post. NotSent: the session could not be sent (no observer, no
// sync file), a failure. Unreadable: the file cannot be read; it stays listed, shown as such in
// the list of audits, and does not hold up the download.
enum class Outcome { Answered, NotSent, Unreadable, NoAnswer };

struct Attempt
{
    Outcome Result = Outcome::NotSent;
    QString Answer;
};

// Loads one session into a fresh object of its own, writes its sync file and posts it. The
// object takes the configuration that the upload read once: a fresh object of its own would read
// the whole file again, and write it twice.
Attempt SendSession(TAuditObj &AuditObj, const std::shared_ptr<const TAuditConfiguration> &Config,
                    THttpClient &Client, const QString &FilePath)
{
    Attempt attempt;
    TAuditObj session(Config, nullptr);
    QString why;
    if (!session.LoadFromStream(FilePath, &why).Loaded) {
        SyncLog(&AuditObj,
                u"Unable to read "_s + FilePath + u" ("_s + why + u"). Audit not Sync'd"_s);
        attempt.Result = Outcome::Unreadable;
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
    if (response.BasicRefused)
        SyncLog(&AuditObj, BasicRefusedMessage());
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
    const QString auditHeaders = u"Audit Headers"_s;
    const IniDocument ini = ConfigFile::ReadSections({auditHeaders}, &error);
    if (!error.isEmpty())
        return false;
    for (const IniDocument::Entry &entry : ini.Entries(auditHeaders))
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
    std::shared_ptr<const TAuditConfiguration> configuration;
    // The index entries of the accepted sessions leave the index together, in one rewrite of the
    // configuration file when the upload ends (however it ends). An accepted session is set aside
    // at once: should the program stop before the rewrite, its entry names a file that no longer
    // exists, which the next upload skips without sending it again.
    QStringList accepted;
    for (const QString &header : std::as_const(headers)) {
        const qsizetype equals = header.indexOf(u'=');
        const QString sessionName = header.left(equals);
        const QString filePath = header.mid(equals + 1);
        if (!IsInDataFolder(filePath)) {
            SyncLog(&AuditObj, u"Audit Session "_s + sessionName + u" is listed with "_s +
                                   filePath + u", outside the data folder. Audit not Sync'd"_s);
            continue;
        }
        if (!QFileInfo::exists(filePath))
            continue;
        if (!configuration)
            configuration = TAuditObj::ReadConfiguration();
        const Attempt attempt = SendSession(AuditObj, configuration, Client, filePath);
        if (attempt.Result == Outcome::NoAnswer) {
            failed = true; // this entry and all after it stay listed
            break;
        }
        if (attempt.Result == Outcome::Unreadable)
            continue;
        if (attempt.Answer == Accepted) {
            // Under a free name when a ".bak" of that name exists already.
            SetAsideFile(filePath);
            accepted.append(sessionName);
        } else {
            failed = true;
        }
    }
    DeleteAuditHeaders(accepted);
    return failed;
}
