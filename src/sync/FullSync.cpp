/*
 * Runs the full sync on one audit object, over one client that trusts the pinned keys. With the
 * matching sync method it uploads the sessions, and it downloads the configuration only when
 * UploadAudits returns false. Afterwards it logs a server key refused because another key is
 * pinned. It pins first-use keys only after rcOK, and it writes back the account captured at the
 * start.
 */
#include "FullSync.h"

#include "AuditObj.h"
#include "AuditUpload.h"
#include "ConfigFile.h"
#include "ConfigurationDownload.h"
#include "ServerEndpoints.h"
#include "ServerKeys.h"
#include "StatusQuery.h"
#include "SyncClients.h"

using namespace Qt::StringLiterals;

TResultCode RunSync(TAuditObj *AuditObj, const QString &UserName, const QString &Password,
                    const std::atomic<bool> *Cancel, TServerKeySeen *refusedKey)
{
    if (!AuditObj)
        return rcError;
    TResultCode result = rcError;
    // Captured before the download reloads the object, so setAccount can put it back at the end.
    const TAccountRec account = AuditObj->Account();
    SyncLog(AuditObj, u"Sync Started."_s);

    THttpClient client = MakeFullSyncClient();
    client.setCancelFlag(Cancel);
    client.Trust().setPins(ServerKeys::Read());
    if (account.SyncMethod == smVeltrane) {
        client.setUserAgent(ServerEndpoints::LibraryUserAgent());
        client.setCredentials(UserName, Password);
        if (!UploadAudits(*AuditObj, client))
            result = DownloadConfiguration(*AuditObj, client);
    }

    const TServerKeySeen refused = client.Trust().Refused();
    // Only kvChanged is logged; any verdict is still handed back through refusedKey.
    if (refused.Verdict == TServerKeySeen::kvChanged)
        SyncLog(AuditObj, u"Refused the certificate of "_s + refused.Origin + u": its key "_s +
                              QString::fromLatin1(refused.Key) +
                              u" is not the one pinned for it. "_s + ServerKeyChangedMessage());
    if (refusedKey)
        *refusedKey = refused;
    // A failed or cancelled sync pins none of the keys it met.
    if (result == rcOK) {
        const QHash<QString, QByteArray> firstUse = client.Trust().FirstUseKeys();
        for (auto it = firstUse.cbegin(); it != firstUse.cend(); ++it) {
            QString error;
            if (ServerKeys::Store(it.key(), it.value(), &error))
                SyncLog(AuditObj, u"Pinned the certificate key of "_s + it.key() + u'.');
            else
                SyncLog(AuditObj,
                        u"Error Saving Configuration "_s + ConfigFile::Path() + u' ' + error);
        }
    }

    QString error;
    // The account is written back even after a failed sync.
    if (!AuditObj->setAccount(account, &error))
        SyncLog(AuditObj, u"Error Saving Configuration "_s + ConfigFile::Path() + u' ' + error);
    return result;
}
