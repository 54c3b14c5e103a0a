/*
 * Sets up and runs the custom audit window controller. The constructor wires a one-second duration
 * timer, a single-shot autosave timer, and the result card's done signal, which closes with mrOk.
 * Init attaches a change handler to the custom audit that bumps the answer revision and arms the
 * autosave; close and the destructor detach it again. BuildLayout lays out the questions for the
 * stored width once the form has been shown. close takes effect only once.
 */
#include "TCustomAuditsScreen.h"

#include "SessionAutosave.h"
#include "Utils.h"

using namespace Qt::StringLiterals;

TCustomAuditsScreen::TCustomAuditsScreen(QObject *parent)
    : QObject(parent), FGroups(new CustomAuditLayoutModel(this))
{
    FTimer1.setInterval(1000);
    connect(&FTimer1, &QTimer::timeout, this, &TCustomAuditsScreen::Timer1Timer);
    FAutosaveTimer.setSingleShot(true);
    connect(&FAutosaveTimer, &QTimer::timeout, this, &TCustomAuditsScreen::WriteAutosave);
    connect(&FResult, &TChecklistResultCard::done, this, [this] { close(mrOk); });
}

TCustomAuditsScreen::~TCustomAuditsScreen()
{
    // The custom audit may outlive the window (its caller keeps it).
    if (fCustomAuditObj)
        fCustomAuditObj->setChangeHandler({});
}

void TCustomAuditsScreen::NamePlace(TCustomAuditObj &custom, const TAuditObj &audit)
{
    const TFacilityObj *facility = audit.GetCurrentFacility();
    custom.setFacilityName(facility ? facility->Name() : QString());
    custom.setAreaName(audit.GetPatientCareAreaName());
    custom.setAuditorName(audit.GetAuditorName(custom.Auditor()));
}

void TCustomAuditsScreen::Init(TCustomAuditObj *CustomAuditObj)
{
    fStartTime = Now();
    fCustomAuditObj = CustomAuditObj;
    // A null audit leaves the name empty; BuildLayout and the answer methods then do nothing.
    FAuditName = fCustomAuditObj ? fCustomAuditObj->AuditName() : QString();
    FModalResult = mrNone;
    Q_EMIT auditnameChanged();
    FTimer1.start();
    if (fCustomAuditObj)
        fCustomAuditObj->setChangeHandler([this] {
            ++FAnswersRevision;
            Q_EMIT answersChanged();
            // Armed once: the changes until it runs out go into one write.
            if (!FAutosaveTimer.isActive())
                FAutosaveTimer.start(TSessionAutosave::Interval());
        });
}

bool TCustomAuditsScreen::Init(const TAuditObj &AuditObj, qint32 CustomAuditNumber,
                               qint32 AuditorIndex, TDateTime Date, TDateTime Time, QString *error)
{
    auto audit = std::make_unique<TCustomAuditObj>();
    audit->setDate(Date);
    audit->setTime(Time);
    audit->setStartTime(Now());
    audit->setFacility(AuditObj.Facility());
    audit->setArea(AuditObj.PatientCareArea());
    audit->setAuditor(AuditorIndex);
    audit->setSessionName(AuditObj.UniqueSessionName());
    NamePlace(*audit, AuditObj);
    // On a failed load the local unique_ptr frees the new audit, Init is not called and the
    // window's state stays as it was.
    if (!audit->setCustomAuditID(CustomAuditNumber, error))
        return false;
    // Kept in FOwnedCustomAudit so that the raw pointer Init stores lives as long as the window.
    FOwnedCustomAudit = std::move(audit);
    Init(FOwnedCustomAudit.get());
    return true;
}

void TCustomAuditsScreen::setLabelFont(const QFont &font)
{
    if (font == FLabelFont)
        return;
    FLabelFont = font;
    Q_EMIT labelFontChanged();
}

void TCustomAuditsScreen::setLayoutMetrics(std::shared_ptr<const TLayoutMetrics> metrics)
{
    FMetrics = std::move(metrics);
}

void TCustomAuditsScreen::FormShow()
{
    FShown = true;
    BuildLayout();
}

void TCustomAuditsScreen::ScrollBox1Resize(double width)
{
    FScrollBoxWidth = width;
    // Before FormShow only the width is stored; FormShow builds the first layout with it.
    if (FShown)
        BuildLayout();
}

void TCustomAuditsScreen::BuildLayout()
{
    if (!fCustomAuditObj)
        return;
    const TFontLayoutMetrics fontMetrics(FLabelFont);
    // Injected metrics take precedence over the label font; fontMetrics is built in both cases and
    // lives until SetLayout returns, which the reference relies on.
    const TLayoutMetrics &metrics = FMetrics ? *FMetrics : fontMetrics;
    FGroups->SetLayout(
        CustomAuditLayout::LayoutCustomAudit(*fCustomAuditObj, FScrollBoxWidth, metrics));
    ++FBuildCount;
}

void TCustomAuditsScreen::Timer1Timer()
{
    // Set on the first tick, so the label stays hidden during the first second.
    FAuditruntimeVisible = true;
    // The elapsed text leaves a space for every unit it omits; the label shows single spaces.
    FAuditruntimeText =
        u"Duration : "_s + FormatElapsedTimeFull(Now() - fStartTime, true).simplified();
    Q_EMIT auditruntimeChanged();
}

void TCustomAuditsScreen::close(int result)
{
    // Only the first close takes effect, so finished is emitted once per window.
    if (FModalResult != mrNone)
        return;
    FModalResult = result;
    FTimer1.stop();
    FAutosaveTimer.stop();
    // Detached so that later edits of a custom audit the caller keeps no longer reach this window.
    if (fCustomAuditObj)
        fCustomAuditObj->setChangeHandler({});
    Q_EMIT finished(result);
}
