#include "FullSync.h"

#include "AuditObj.h"
#include "AuditUpload.h"
#include "ConfigFile.h"
#include "ConfigurationDownload.h"
#include "ServerEndpoints.h"
#include "StatusQuery.h"
#include "SyncClients.h"

using namespace Qt::StringLiterals;

TResultCode RunSync(TAuditObj *AuditObj, const QString &UserName, const QString &Password,
                    const std::atomic<bool> *Cancel)
{
    if (!AuditObj)
        return rcError;
    TResultCode result = rcError;
    const TAccountRec account = AuditObj->Account();
    SyncLog(AuditObj, u"Sync Started."_s);

    THttpClient client = MakeFullSyncClient();
    client.setCancelFlag(Cancel);
    if (account.SyncMethod == smVeltrane) {
        client.setUserAgent(ServerEndpoints::LibraryUserAgent());
        client.setCredentials(UserName, Password);
        if (!UploadAudits(*AuditObj, client))
            result = DownloadConfiguration(*AuditObj, client);
    }

    QString error;
    if (!AuditObj->setAccount(account, &error))
        SyncLog(AuditObj, u"Error Saving Configuration "_s + ConfigFile::Path() + u' ' + error);
    return result;
}
