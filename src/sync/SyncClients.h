// The settings of the three HTTP clients of the sync layer. Each use creates its own client.
#pragma once

#include "HttpClient.h"

// GET address + "/auth.login.html": short time-outs, the check's user agent, no credentials.
THttpClient MakeConnectionCheckClient();
// Upload and download: the caller adds the user agent and the credentials.
THttpClient MakeFullSyncClient();
// The background report: the caller adds the user agent.
THttpClient MakeCallHomeClient();
