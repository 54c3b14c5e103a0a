/*
 * Walks the unfinished hand-hygiene autosaves and then the checklist autosaves, offering one at a
 * time; showNext rescans both lists on every call. The three click slots act on FCurrent. On
 * success, save and discard emit their signal and move on to the next offer, while resume hides
 * the offer and leaves the rest for a later Offer. A failure keeps the offer up and sets message.
 */
#include "RecoveryOffer.h"

#include "SessionFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

// US English month/day/year with 12-hour time and AM/PM, whatever the system locale.
QString startedText(TDateTime start)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return u"Started "_s + english.toString(FloatToDateTime(start), u"MM/dd/yyyy hh:mm AP"_s);
}

// Singular only for exactly 1; 0 gives "0 observations".
QString observationsText(qint32 count)
{
    return count == 1 ? u"1 observation"_s : QString::number(count) + u" observations"_s;
}

} // namespace

TRecoveryOffer::TRecoveryOffer(TAuditObj &program, QObject *parent)
    : QObject(parent), FProgram(program)
{}

QString TRecoveryOffer::waitingText() const
{
    // Zero or below gives an empty string, so the dialog shows nothing when no audit follows.
    if (FWaiting <= 0)
        return QString();
    return FWaiting == 1 ? u"1 more interrupted audit follows."_s
                         : QString::number(FWaiting) + u" more interrupted audits follow."_s;
}

void TRecoveryOffer::Offer()
{
    // While an offer is visible a further Offer keeps it, so the choice in front of the auditor is
    // not replaced.
    if (!FVisible)
        showNext();
}

void TRecoveryOffer::Withdraw()
{
    // Only the flag and message are cleared; FCurrent is left as it is, since the next Offer
    // rescans anyway.
    if (!FVisible)
        return;
    FVisible = false;
    FMessage.clear();
    Q_EMIT changed();
}

void TRecoveryOffer::noteUnreadable(const QString &path)
{
    // The set limits the log line to once per path per run; the file itself is left where it is.
    if (!FUnreadable.contains(path))
        FProgram.Log().Add(u"The autosave "_s + path +
                           u" cannot be read; it stays in the data folder."_s);
    FUnreadable.insert(path);
}

void TRecoveryOffer::showNext()
{
    FMessage.clear();
    FVisible = false;
    FChecklist = false;
    const std::vector<TAutosave> autosaves = UnfinishedAutosaves();
    const QStringList checklists = UnfinishedChecklistAutosaves();
    // Stops at the first autosave that loads; unreadable ones are logged and skipped.
    for (size_t i = 0; i < autosaves.size() && !FVisible; ++i) {
        const TAutosave &autosave = autosaves[i];
        // Read with a log of its own: only what the auditor chooses reaches the program's log.
        TAuditObj audit(FProgram.LoadedConfiguration(), nullptr);
        if (!LoadAutosave(audit, autosave)) {
            noteUnreadable(autosave.Path);
            continue;
        }
        FCurrent = autosave;
        // Counts the autosaves after this one plus every checklist, readable or not; for example
        // offering the first of 3 autosaves with 2 checklists gives 2 + 2 = 4.
        FWaiting = static_cast<int>(autosaves.size() - i - 1 + checklists.size());
        const TObserverObj *auditor = audit.GetAuditorByIndex(audit.Auditor());
        FDetails =
            QStringList{audit.GetFacilityName() + u" | "_s + audit.GetPatientCareAreaName(),
                        u"Auditor: "_s + (auditor ? auditor->Name() : QString()),
                        observationsText(audit.CompletedObservations()),
                        startedText(audit.StartTime()),
                        audit.SingleObservationMode() ? u"Recorded in the phone window"_s
                                                      : u"Recorded in the hand-hygiene window"_s}
                .join(u'\n');
        FVisible = true;
    }
    // Checklists are tried only when no hand-hygiene autosave was made visible.
    for (qsizetype i = 0; i < checklists.size() && !FVisible; ++i) {
        const QString &path = checklists.at(i);
        TChecklist checklist;
        // The file must be the autosave of the session it is named after.
        if (!LoadChecklistFile(path, &checklist) ||
            checklist.SessionName != QFileInfo(path).completeBaseName()) {
            noteUnreadable(path);
            continue;
        }
        FCurrent = {checklist.SessionName, path};
        FChecklist = true;
        FWaiting = static_cast<int>(checklists.size() - i - 1);
        FDetails =
            QStringList{checklist.AuditName,
                        checklist.FacilityName + u" | "_s + checklist.AreaName,
                        u"Auditor: "_s + checklist.AuditorName,
                        QString::number(AnsweredCount(checklist)) + u" of "_s +
                            QString::number(QuestionCount(checklist)) + u" questions answered"_s,
                        startedText(DateTimeToFloat(
                            checklist.Opened.isValid() ? checklist.Opened : checklist.Started)),
                        u"Recorded in the custom audit window"_s}
                .join(u'\n');
        FVisible = true;
    }
    // Emitted even when nothing was found, so an open dialog hides.
    Q_EMIT changed();
}

void TRecoveryOffer::fail(const QString &text)
{
    FMessage = text;
    Q_EMIT changed();
}

void TRecoveryOffer::resumeClick()
{
    if (!FVisible)
        return;
    // For a checklist nothing is loaded here; the custom audit window receives the autosave path
    // instead.
    if (FChecklist) {
        FVisible = false;
        Q_EMIT changed();
        Q_EMIT resumedChecklist(FCurrent.Path);
        return;
    }
    // Read again into the program's own audit object, not the scratch one showNext used, so the
    // window that opens works on it; on failure the offer stays.
    if (!LoadAutosave(FProgram, FCurrent)) {
        fail(u"The audit could not be read again. Its autosave stays in the data folder."_s);
        return;
    }
    // The rest are offered when the resumed audit's window has closed.
    FVisible = false;
    Q_EMIT changed();
    Q_EMIT resumed(FCurrent.SessionName, FProgram.SingleObservationMode());
}

void TRecoveryOffer::saveClick()
{
    if (!FVisible)
        return;
    if (FChecklist) {
        TChecklist checklist;
        QString error;
        if (LoadChecklistFile(FCurrent.Path, &checklist, &error)) {
            checklist.Finished = true;
            checklist.Stopped = CurrentDateTime();
            // Drops the milliseconds, so Stopped holds whole seconds.
            checklist.Stopped = checklist.Stopped.addMSecs(-checklist.Stopped.time().msec());
            // Saved under the session's checklist name; the autosave is removed only after that
            // save succeeded, so a failed load or save leaves it for a retry.
            if (SaveChecklistFile(ChecklistPath(checklist.SessionName, ChecklistExtension()),
                                  checklist, &error)) {
                QFile::remove(FCurrent.Path);
                Q_EMIT saved(FCurrent.SessionName);
                showNext();
                return;
            }
        }
        // error holds the reason from whichever of the load or the save failed.
        fail(u"The checklist could not be saved: "_s + error +
             u". Its autosave stays: try again, or resume it."_s);
        return;
    }
    // A separate audit object that shares the program's log, so saving the interrupted session
    // does not touch the program's current session.
    TAuditObj audit(FProgram.LoadedConfiguration(), FProgram.SharedLog());
    if (!LoadAutosave(audit, FCurrent) || !audit.SaveFinishedAudit(true)) {
        fail(u"The audit could not be saved. Its autosave stays: try again, or resume it."_s);
        return;
    }
    Q_EMIT saved(FCurrent.SessionName);
    showNext();
}

void TRecoveryOffer::discardClick()
{
    if (!FVisible)
        return;
    QString error;
    // Checklist autosaves are set aside by path under their own extension, hand-hygiene ones by
    // session name.
    if (FChecklist ? !SetAsideFile(FCurrent.Path, nullptr, &error, ChecklistAsideExtension())
                   : !SetAutosaveAside(FCurrent.SessionName, &error)) {
        fail(u"The autosave could not be set aside: "_s + error);
        return;
    }
    Q_EMIT discarded(FCurrent.SessionName);
    showNext();
}
