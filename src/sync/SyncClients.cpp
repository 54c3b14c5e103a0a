/*
 * Makes the three kinds of HTTP client, each a fresh object with fixed time-outs. The full-sync
 * client's speed floor and total ceiling come from one process-wide value, guarded by a mutex,
 * that tests can replace.
 */
#include "SyncClients.h"

#include "ServerEndpoints.h"

#include <mutex>

namespace {
constexpr int CheckTimeout = 1000;
constexpr int SyncResponseTimeout = 5000;
constexpr int SyncConnectTimeout = 60000;

std::mutex LimitsMutex;
TTransferLimits Limits;
} // namespace

TTransferLimits SyncTransferLimits()
{
    // A copy is returned under the lock, so a concurrent replacement is never seen half written.
    const std::lock_guard lock(LimitsMutex);
    return Limits;
}

void SetSyncTransferLimitsForTesting(const TTransferLimits &limits)
{
    const std::lock_guard lock(LimitsMutex);
    Limits = limits;
}

THttpClient MakeConnectionCheckClient()
{
    THttpClient client;
    client.setConnectTimeout(CheckTimeout);
    client.setResponseTimeout(CheckTimeout);
    // 2000 ms in all: a full 1000 ms connect plus 1000 ms of silence still fits.
    client.setTotalTimeout(CheckTimeout + CheckTimeout);
    client.setUserAgent(ServerEndpoints::ConnectionCheckUserAgent());
    client.setHeader("Content-Type", "text/html;");
    client.setHeader("Accept", "text/html;");
    client.setHeadersOnly(true);
    return client;
}

THttpClient MakeFullSyncClient()
{
    // The limits are read once per client, so a later change affects only clients made after it.
    const TTransferLimits limits = SyncTransferLimits();
    THttpClient client;
    client.setConnectTimeout(SyncConnectTimeout);
    client.setResponseTimeout(SyncResponseTimeout);
    client.setLowSpeedLimit(limits.MinBytes, limits.WindowSeconds);
    client.setTotalTimeout(limits.TotalMsecs);
    return client;
}

THttpClient MakeCallHomeClient()
{
    THttpClient client;
    client.setConnectTimeout(SyncConnectTimeout);
    client.setResponseTimeout(SyncResponseTimeout);
    // 65000 ms in all: the longest connect plus one response time-out.
    client.setTotalTimeout(SyncConnectTimeout + SyncResponseTimeout);
    client.setHeadersOnly(true);
    return client;
}
