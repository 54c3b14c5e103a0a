#include "SyncClients.h"

#include "ServerEndpoints.h"

namespace {
constexpr int CheckTimeout = 1000;
constexpr int SyncResponseTimeout = 5000;
constexpr int SyncConnectTimeout = 60000;
} // namespace

THttpClient MakeConnectionCheckClient()
{
    THttpClient client;
    client.setConnectTimeout(CheckTimeout);
    client.setResponseTimeout(CheckTimeout);
    client.setUserAgent(ServerEndpoints::ConnectionCheckUserAgent());
    client.setHeader("Content-Type", "text/html;");
    client.setHeader("Accept", "text/html;");
    client.setDiscardBody(true);
    return client;
}

THttpClient MakeFullSyncClient()
{
    THttpClient client;
    client.setConnectTimeout(SyncConnectTimeout);
    client.setResponseTimeout(SyncResponseTimeout);
    return client;
}

THttpClient MakeCallHomeClient()
{
    THttpClient client;
    client.setConnectTimeout(SyncConnectTimeout);
    client.setResponseTimeout(SyncResponseTimeout);
    client.setDiscardBody(true);
    return client;
}
