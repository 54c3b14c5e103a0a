// Stop, Cancel and the autosave of the custom audit window.
#include "TCustomAuditsScreen.h"

#include "ChecklistFile.h"
#include "Constants.h"
#include "SessionFiles.h"

#include <QFile>

using namespace Qt::StringLiterals;

QString TCustomAuditsScreen::dialogAcceptText() const
{
    switch (FPendingDialog) {
    case PendingDialog::Cancel:
        return u"Yes"_s;
    case PendingDialog::Required:
        return u"Stop anyway"_s;
    case PendingDialog::Notice:
    case PendingDialog::None:
        break;
    }
    return u"OK"_s;
}

QString TCustomAuditsScreen::dialogRejectText() const
{
    switch (FPendingDialog) {
    case PendingDialog::Cancel:
        return u"No"_s;
    case PendingDialog::Required:
        return u"Back"_s;
    case PendingDialog::Notice:
    case PendingDialog::None:
        break;
    }
    return QString();
}

void TCustomAuditsScreen::showDialog(PendingDialog kind, const QString &text)
{
    FPendingDialog = kind;
    FDialogText = text;
    Q_EMIT dialogChanged();
}

// The dialog is hidden before anything is done, so a second answer finds None and is ignored.
// Reject only hides it. A Notice has nothing to do on accept, and neither has a window that is
// already closed.
void TCustomAuditsScreen::DialogResult(bool accept)
{
    const PendingDialog pending = FPendingDialog;
    if (pending == PendingDialog::None)
        return;
    showDialog(PendingDialog::None, QString());
    if (!accept || FModalResult != mrNone)
        return;
    if (pending == PendingDialog::Cancel)
        cancelChecklist();
    else if (pending == PendingDialog::Required)
        stopAndSave();
}

void TCustomAuditsScreen::stopButtonClick()
{
    // Without an audit there is nothing to save, so Stop just closes with mrOk.
    if (!fCustomAuditObj) {
        close(mrOk);
        return;
    }
    // No Stop while closing, after the result shows or while a dialog is open; from the Required
    // dialog, only its accept goes on to saving.
    if (FModalResult != mrNone || FResult.shown() || dialogVisible())
        return;
    // Example: two unanswered required questions give the plural heading, followed by the listed
    // entries one per line.
    const QStringList unanswered = UnansweredRequired(ChecklistOf(*fCustomAuditObj));
    if (!unanswered.isEmpty()) {
        showDialog(PendingDialog::Required,
                   (unanswered.size() == 1 ? u"This required question has no answer:"_s
                                           : u"These required questions have no answer:"_s) +
                       u"\n\n"_s + unanswered.join(u'\n') +
                       u"\n\nGo back to answer, or stop anyway?"_s);
        return;
    }
    stopAndSave();
}

void TCustomAuditsScreen::stopAndSave()
{
    // The end time is set before ChecklistOf so the checklist sees it; on failure it is reset to
    // 0, so a later Stop sets it again.
    fCustomAuditObj->setEndTime(Now());
    const TChecklist checklist = ChecklistOf(*fCustomAuditObj);
    const QString path = ChecklistPath(checklist.SessionName, ChecklistExtension());
    QString error;
    // A missing or invalid session name counts as a failed save without any write being tried, and
    // takes the same path as a failed write.
    if (checklist.SessionName.isEmpty() || !IsDataFileName(checklist.SessionName))
        error = u"the audit has no session name"_s;
    if (!error.isEmpty() || !SaveChecklistFile(path, checklist, &error)) {
        // The window stays open with every answer; the autosave keeps them meanwhile.
        fCustomAuditObj->setEndTime(0);
        WriteAutosave();
        showDialog(PendingDialog::Notice, u"The checklist could not be saved: "_s + error +
                                              u"\n\nEverything answered stays in this window."_s);
        return;
    }
    // From here no change can reach the autosave: the timer and the change handler are off before
    // the result card shows.
    FAutosaveTimer.stop();
    fCustomAuditObj->setChangeHandler({});
    const QString autosave = ChecklistPath(checklist.SessionName, ChecklistAutosaveExtension());
    // The saved checklist holds everything; a leftover autosave is never offered beside it.
    if (QFile::exists(autosave))
        QFile::remove(autosave);
    FSavedPath = path;
    FTimer1.stop();
    // saved is emitted before the card shows; the path is also kept in SavedPath.
    Q_EMIT saved(path);
    FResult.Show(checklist);
}

void TCustomAuditsScreen::cancelButtonClick()
{
    if (FModalResult != mrNone || FResult.shown() || dialogVisible())
        return;
    // Without answers there is nothing to lose, so Cancel closes without asking.
    if (fCustomAuditObj && fCustomAuditObj->HasAnswers()) {
        showDialog(PendingDialog::Cancel,
                   u"Are You sure ? The answers of this checklist will not be saved."_s);
        return;
    }
    cancelChecklist();
}

void TCustomAuditsScreen::cancelChecklist()
{
    if (fCustomAuditObj) {
        // What was answered is kept aside, never deleted: written whole first.
        if (fCustomAuditObj->HasAnswers())
            writeAutosave();
        FAutosaveTimer.stop();
        const QString autosave =
            ChecklistPath(fCustomAuditObj->SessionName(), ChecklistAutosaveExtension());
        QString error;
        // Only an existing autosave is set aside; a failure is logged and the cancel still closes.
        if (QFile::exists(autosave) &&
            !SetAsideFile(autosave, nullptr, &error, ChecklistAsideExtension()))
            qWarning("The autosave %s could not be set aside: %s", qPrintable(autosave),
                     qPrintable(error));
    }
    close(mrCancel);
}

bool TCustomAuditsScreen::FormCloseQuery()
{
    if (FModalResult != mrNone)
        return true;
    // With the result showing, closing counts as Done: the card's done signal leads to close with
    // mrOk.
    if (FResult.shown()) {
        FResult.doneButtonClick();
        return true;
    }
    if (fCustomAuditObj && fCustomAuditObj->HasAnswers()) {
        // With answers the close is refused and the cancel question is asked, unless a dialog
        // already shows.
        if (!dialogVisible())
            cancelButtonClick();
        return false;
    }
    cancelChecklist();
    return true;
}

void TCustomAuditsScreen::WriteAutosave()
{
    FAutosaveTimer.stop();
    // Writes only while the window is open and before the result shows; the pending timer is
    // stopped in every case.
    if (fCustomAuditObj && FModalResult == mrNone && !FResult.shown())
        writeAutosave();
}

bool TCustomAuditsScreen::writeAutosave()
{
    const QString name = fCustomAuditObj->SessionName();
    QString error;
    bool written = false;
    if (name.isEmpty() || !IsDataFileName(name))
        error = u"the audit has no session name"_s;
    else
        written = SaveChecklistFile(ChecklistPath(name, ChecklistAutosaveExtension()),
                                    ChecklistOf(*fCustomAuditObj), &error);
    // autosaveProblemChanged fires only when the message differs, so repeated identical failures
    // or repeated successes emit nothing.
    const QString problem =
        written ? QString() : u"The safety copy could not be written: "_s + error;
    if (problem != FAutosaveProblem) {
        FAutosaveProblem = problem;
        Q_EMIT autosaveProblemChanged();
    }
    return written;
}
