// The outcomes the sync layer reports to the main window.
#pragma once

#include "ServerKeyCheck.h"
#include "Types.h"

#include <QMetaType>
#include <QString>
#include <QtGlobal>

// The check itself yields only the first two; csNot_Configured reports the placeholder address.
enum TConnectedStatus : quint8 { csNot_Responding = 0, csOK = 1, csNot_Configured = 2 };
enum TResultCode : quint8 { rcOK = 0, rcError = 1 };

struct TconnectionStatus
{
    TConnectedStatus ConnectedStatus = csNot_Responding;
    // The status text of the answer, or "No Response".
    QString ErrorMessage;
    // Only HostName is filled: the address that was checked.
    TAccountRec Account;
    // The HTTP status code; 401 when no answer came.
    qint32 response = 0;
    // HTTPS: what the handshake found of the server's key; kvChanged when it was refused because
    // another key is pinned for the address.
    TServerKeySeen ServerKey;
};

Q_DECLARE_METATYPE(TconnectionStatus)
Q_DECLARE_METATYPE(TResultCode)
