// A server certificate refused because another key is pinned for the server's address: the
// sign-in page, the sync and the settings drawer say so, and a signed-in auditor can accept the
// new key.
#include "Tmain.h"

#include "Constants.h"
#include "ServerKeys.h"

using namespace Qt::StringLiterals;

QString Tmain::serverkeyMessage() const
{
    if (!serverkeyRefused())
        return QString();
    return ServerKeyChangedMessage() + u"\n\nServer: "_s + FRefusedServerKey.Origin +
           u"\nNew key: "_s + QString::fromLatin1(FRefusedServerKey.Key);
}

void Tmain::NoteServerKey(const TServerKeySeen &seen)
{
    if (seen.Verdict == TServerKeySeen::kvNone || seen.Origin.isEmpty())
        return;
    if (seen.Verdict != TServerKeySeen::kvChanged) {
        if (serverkeyRefused() && seen.Origin == FRefusedServerKey.Origin) {
            FRefusedServerKey = TServerKeySeen();
            Q_EMIT serverkeyChanged();
        }
        return;
    }
    if (seen.Origin == FRefusedServerKey.Origin && seen.Key == FRefusedServerKey.Key)
        return;
    FRefusedServerKey = seen;
    AddLog(u"Refused the certificate of "_s + seen.Origin + u": its key "_s +
           QString::fromLatin1(seen.Key) + u" is not the one pinned for it."_s);
    Q_EMIT serverkeyChanged();
}

void Tmain::acceptserverkeyClick()
{
    if (!FDrawersEnabled || !serverkeyRefused())
        return;
    QString error;
    if (!ServerKeys::Store(FRefusedServerKey.Origin, FRefusedServerKey.Key, &error)) {
        AddLog(u"Error Saving Configuration "_s + ConfigurationFilePath() + u' ' + error);
        return;
    }
    AddLog(u"Accepted the new certificate of "_s + FRefusedServerKey.Origin + u" (key "_s +
           QString::fromLatin1(FRefusedServerKey.Key) + u")."_s);
    FRefusedServerKey = TServerKeySeen();
    Q_EMIT serverkeyChanged();
    FillSyncLogMemo();
}
