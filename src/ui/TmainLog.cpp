// The log page: a read-only view of the application log, opened by Ctrl+L. Its way back leads to
// the sign-in page.
#include "Tmain.h"

#include "TmainTexts.h"

void Tmain::actionssystemlogExecute()
{
    // Ctrl+L belongs to the main window: not while an audit window is open over it.
    if (auditWindowOpen())
        return;
    const QStringList lines = fAuditObj->Log().Lines();
    if (lines.isEmpty())
        return;
    FSystemlogs = lines.join(u'\n');
    Q_EMIT systemlogsChanged();
    setCurrentPage(LogsPage);
}

void Tmain::LogBackButtonClick()
{
    setCurrentPage(LoginPage);
}

void Tmain::ClearLogButtonClick()
{
    FSystemlogs.clear();
    Q_EMIT systemlogsChanged();
    fAuditObj->Log().Clear();
}
