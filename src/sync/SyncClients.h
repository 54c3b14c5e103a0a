// The settings of the three HTTP clients of the sync layer. Each use creates its own client.
#pragma once

#include "HttpClient.h"

// The floor on speed and the ceiling on time of every upload and download: a transfer that moves
// less than MinBytes in any WindowSeconds, or runs longer than TotalMsecs, fails like a time-out.
struct TTransferLimits
{
    qint64 MinBytes = 1024;
    int WindowSeconds = 30;
    int TotalMsecs = 5 * 60 * 1000;
};

// The limits the full-sync client gets; tests shorten them so that nothing waits for minutes.
TTransferLimits SyncTransferLimits();
void SetSyncTransferLimitsForTesting(const TTransferLimits &limits);

// GET address + "/auth.login.html": short time-outs, the check's user agent, no credentials. It
// reports as soon as the answer's headers are in and ends within its time-outs in all.
THttpClient MakeConnectionCheckClient();
// Upload and download: the caller adds the user agent and the credentials.
THttpClient MakeFullSyncClient();
// The background report: the caller adds the user agent. Like the check, it reads no body and
// ends within its time-outs in all.
THttpClient MakeCallHomeClient();
