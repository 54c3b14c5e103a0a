// Item timers, the one-second status line, the autosave, and the two ways out: stop and save,
// or cancel.
#include "Tnuboauditscreen.h"

#include "Utils.h"

using namespace Qt::StringLiterals;

namespace {
const QString idleTimerCaption = u"------"_s;
} // namespace

QString Tnuboauditscreen::timerCaption(int n) const
{
    const TDateTime start = fAuditObj->GetTimerStartTime(n);
    const TDateTime end = fAuditObj->GetTimerEndTime(n);
    if (start <= 0)
        return idleTimerCaption;
    if (end == 0)
        return FormatElapsedTime(start - Now(), true);
    return FormatElapsedTime(end - start, true);
}

void Tnuboauditscreen::updateTimerButton(int n)
{
    // Only a running timer can be stopped: an idle one would record an end without a start.
    const bool enabled = fAuditObj->GetHCP(groupHeadItem(n)) != 0 && fAuditObj->MomentSelected(n) &&
                         fAuditObj->IsTimerRunning(n);
    const QString caption = timerCaption(n);
    FItems.Update(n, TItemControl::Timer, [&](TControlState &s) {
        s.Visible = true;
        s.Enabled = enabled;
        s.Caption = caption;
    });
}

void Tnuboauditscreen::startItemTimer(int n)
{
    FItems.Update(n, TItemControl::Timer, [](TControlState &s) {
        s.Visible = true;
        s.Enabled = true;
        s.Caption = u"0 s"_s;
    });
    fAuditObj->SetTimeStart(n);
}

void Tnuboauditscreen::resetItemTimer(int n)
{
    fAuditObj->ResetTimer(n);
    updateTimerButton(n);
}

void Tnuboauditscreen::onTimerStop(const QString &sender)
{
    const int n = clickableItem(sender, TItemControl::Timer);
    if (!fAuditObj || n == 0)
        return;
    fAuditObj->SetTimeEnd(n, 0);
    const QString caption = FormatElapsedTime(fAuditObj->GetDuration(n), true);
    FItems.Update(n, TItemControl::Timer, [&](TControlState &s) {
        s.Enabled = false;
        s.Caption = caption;
    });
    applyPressedStyle(n, TItemControl::Timer);
}

void Tnuboauditscreen::updaterunningtimersTimer()
{
    if (!fAuditObj || FModalResult != mrNone)
        return;
    fAuditObj->KillAbandonedTimers();
    const TDateTime now = Now();
    for (int n = 1; n <= ItemSlots; ++n) {
        const TDateTime start = fAuditObj->GetTimerStartTime(n);
        const TDateTime end = fAuditObj->GetTimerEndTime(n);
        if (start > 0 && end == 0) {
            const QString caption = FormatElapsedTime(start - now, true);
            FItems.Update(n, TItemControl::Timer, [&](TControlState &s) { s.Caption = caption; });
        } else if (start > 0 && end > 0) {
            // A timer ended by the audit object shows the duration it was given.
            const QString caption = FormatElapsedTime(end - start, true);
            FItems.Update(n, TItemControl::Timer, [&](TControlState &s) {
                s.Enabled = false;
                s.Caption = caption;
            });
        }
    }
    const QString status =
        u"Observations : "_s + QString::number(fAuditObj->CompletedObservations()) +
        u" | Duration : "_s + FormatElapsedTime(now - fAuditObj->StartTime(), false);
    if (status != FAuditruntime) {
        FAuditruntime = status;
        Q_EMIT auditruntimeChanged();
    }
    updateAuditTarget();
}

void Tnuboauditscreen::backuptimerTimer()
{
    if (!fAuditObj || FModalResult != mrNone)
        return;
    if (FBackuptimer.interval() == BackupInterval) {
        FBackuptimer.setInterval(BackupStepInterval);
        // A failed save is logged by the audit object; the audit goes on and the next run
        // tries again.
        if (fAuditObj->SaveAudit(u".nuboautosave"_s))
            fLastSaved = Now();
    } else {
        FBackuptimer.setInterval(BackupInterval);
        FBackuptimer.start();
    }
    setTitle(u"Audit ("_s + fAuditObj->GetFacilityName() + u" | "_s +
             fAuditObj->GetPatientCareAreaName() + u")"_s);
}

void Tnuboauditscreen::stopButtonClick()
{
    showDialog(PendingDialog::Stop, u"Do you want to stop and save this session ?"_s);
}

void Tnuboauditscreen::cancelButtonClick()
{
    showDialog(PendingDialog::Cancel, u"Are You sure ? All Observation Data will be lost."_s);
}

void Tnuboauditscreen::showDialog(PendingDialog kind, const QString &text)
{
    if (FModalResult != mrNone)
        return;
    FPendingDialog = kind;
    FDialogText = text;
    FDialogVisible = true;
    Q_EMIT dialogChanged();
}

void Tnuboauditscreen::DialogResult(bool yes)
{
    if (!FDialogVisible)
        return;
    const PendingDialog pending = FPendingDialog;
    FPendingDialog = PendingDialog::None;
    FDialogVisible = false;
    Q_EMIT dialogChanged();
    if (!yes || !fAuditObj)
        return;
    switch (pending) {
    case PendingDialog::Stop:
        stopAndSave();
        break;
    case PendingDialog::Cancel:
        cancelSession();
        break;
    case PendingDialog::ClearGroup:
        setGroupType(FPendingClearGroup, 0);
        break;
    case PendingDialog::None:
    case PendingDialog::Notice:
        break;
    }
}

void Tnuboauditscreen::stopAndSave()
{
    if (!fAuditObj->SaveFinishedAudit(true)) {
        // The window stays open with everything recorded, and the autosave on disk holds it all
        // (the failed save has just stopped the item timers).
        fAuditObj->SaveAutosave();
        showDialog(PendingDialog::Notice,
                   u"The session could not be saved. It stays open; try Stop again."_s);
        return;
    }
    finish(mrOk);
}

void Tnuboauditscreen::cancelSession()
{
    // No autosave is written after this, and the one on disk is kept under another name.
    FChangeAutosave.SetAside();
    finish(mrCancel);
}

void Tnuboauditscreen::finish(int result)
{
    FChangeAutosave.Detach();
    FModalResult = result;
    FBackuptimer.stop();
    FUpdaterunningtimers.stop();
    hideItemPopups();
    if (result == mrOk) {
        // The saved session's result stays on the window until the auditor has read it.
        FResult.Show(*fAuditObj, fShowTimer);
        Q_EMIT completed();
        return;
    }
    Q_EMIT finished(result);
}
