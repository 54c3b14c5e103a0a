#include "SessionAutosave.h"

#include "AutosaveRecovery.h"
#include "Constants.h"

#include <QFile>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {
int interval = TSessionAutosave::DefaultInterval;
} // namespace

void TSessionAutosave::setInterval(int msecs)
{
    interval = msecs;
}

int TSessionAutosave::Interval()
{
    return interval;
}

TSessionAutosave::TSessionAutosave(QObject *parent) : QObject(parent)
{
    FTimer.setSingleShot(true);
    connect(&FTimer, &QTimer::timeout, this, &TSessionAutosave::write);
}

void TSessionAutosave::Attach(TAuditObj *audit)
{
    FTimer.stop();
    FAudit = audit;
    if (!FAudit)
        return;
    // The handler stays with the session after this object has stopped following it, or has gone
    // before the session (a window released late): it then does nothing.
    FAudit->setChangeHandler([self = QPointer<TSessionAutosave>(this), audit] {
        // Armed once: changes while it runs are in the write it ends with.
        if (self && self->FAudit == audit && !self->FTimer.isActive())
            self->FTimer.start(interval);
    });
}

void TSessionAutosave::SetAside()
{
    TAuditObj *audit = FAudit;
    Detach();
    if (!audit)
        return;
    const QString name = audit->StoredSessionName();
    QString error;
    if (IsDataFileName(name) && QFile::exists(DataFilePath(name + u".nuboautosave"_s)) &&
        !SetAutosaveAside(name, &error))
        audit->Log().Add(u"The autosave of session "_s + name + u" could not be set aside: "_s +
                         error);
}

void TSessionAutosave::write()
{
    if (FAudit)
        Q_EMIT written(FAudit->SaveAutosave());
}
