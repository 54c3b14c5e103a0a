/*
 * Show scores a checklist, keeps its names and fills the group model with one row per scored
 * group, then signals changed once all of it is set; doneButtonClick turns that card into a single
 * done signal.
 */
#include "ChecklistResultCard.h"

using namespace Qt::StringLiterals;

TChecklistResultCard::TChecklistResultCard(QObject *parent) : QObject(parent) {}

void TChecklistResultCard::Show(const TChecklist &checklist)
{
    FScore = ScoreChecklist(checklist);
    FAuditName = checklist.AuditName;
    FSessionName = checklist.SessionName;
    QStringList place;
    for (const QString &part : {checklist.FacilityName, checklist.AreaName, checklist.AuditorName})
        if (!part.isEmpty())
            place << part;
    FPlace = place.join(u" | "_s);
    QList<TResultFigure> rows;
    for (const TChecklistFigure &figure : std::as_const(FScore.Groups)) {
        TResultFigure row;
        row.Name = figure.Name;
        row.Detail = ChecklistScoreText(figure);
        row.Pass = figure.Correct;
        row.Opportunities = figure.Answered;
        row.Text = ChecklistCorrectText(figure);
        rows.append(row);
    }
    FGroups.SetRows(rows);
    FShown = true;
    FDone = false;
    Q_EMIT changed();
}

void TChecklistResultCard::doneButtonClick()
{
    // Emits done at most once per Show: Show clears FDone, and a click before any card was shown,
    // or a second click, does nothing.
    if (!FShown || FDone)
        return;
    FDone = true;
    Q_EMIT done();
}
