/*
 * Fills the result card from a saved session and lets it end once. Show copies the result, the
 * session name and the place, loads the moment and provider rows into their two list models and
 * clears the done flag before emitting changed. doneButtonClick and DoneLater both lead to at most
 * one done signal per shown card.
 */
#include "SessionResultCard.h"

#include "AuditObj.h"

#include <algorithm>

using namespace Qt::StringLiterals;

TSessionResultCard::TSessionResultCard(QObject *parent) : QObject(parent) {}

void TSessionResultCard::Show(TAuditObj &audit, bool timed)
{
    FResult = BuildSessionResult(audit);
    FSessionName = audit.StoredSessionName();
    FPlace = audit.GetFacilityName() + u" | "_s + audit.GetPatientCareAreaName();
    FTimed = timed;
    FMoments.SetRows(FResult.Moments);
    FProviders.SetRows(FResult.Providers);
    FShown = true;
    FDone = false;
    Q_EMIT changed();
}

QString TSessionResultCard::fewNote() const
{
    const auto few = [](const TResultFigure &f) {
        return f.Few;
    };
    const bool anyFew = FResult.Overall.Few ||
                        std::any_of(FResult.Moments.cbegin(), FResult.Moments.cend(), few) ||
                        std::any_of(FResult.Providers.cbegin(), FResult.Providers.cend(), few);
    return anyFew ? FewOpportunitiesNote() : QString();
}

void TSessionResultCard::doneButtonClick()
{
    if (!FShown || FDone)
        return;
    FDone = true;
    Q_EMIT done();
}

void TSessionResultCard::DoneLater()
{
    if (FShown && !FDone)
        QMetaObject::invokeMethod(this, &TSessionResultCard::doneButtonClick, Qt::QueuedConnection);
}
