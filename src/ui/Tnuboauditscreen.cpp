/*
 * Mirrors one audit object's active page into per-item control states (caption, hint, visibility,
 * enabled, pressed, style, image) and into one style per page button, raising signals for the view
 * to rebind. Init attaches the object and bounds the page range. FormShow then loads the comment,
 * the HCP list, the moment captions and the custom labels, and shows page 1. showPage and
 * refreshItem re-read the object whenever the page or an item changes. A one-second timer runs
 * from construction, while the backup timer is first run from FormShow. FormCloseQuery lets the
 * window close only once a modal result is set.
 */
#include "Tnuboauditscreen.h"

#include "ConfigFile.h"
#include "MemoText.h"

#include <QWindow>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
const QString pressedStyle = u"buttonpressed"_s;
const QString notPressedStyle = u"buttonnotpressed"_s;
// Page buttons that are not pressed use a borderless style, while a pressed page shares
// pressedStyle with the item buttons.
const QString pageNotPressedStyle = u"buttonnotpressednoborder"_s;
// Caption of a group head's HCP button when its stored type does not index a non-null entry of
// HCPTypeList.
const QString noProvider = u"Select an HCP ..."_s;
} // namespace

// FGrid and the four popups get this object as their parent. Until Init runs, fLastVisiblePage is
// 10 and every page button is unpressed.
Tnuboauditscreen::Tnuboauditscreen(QObject *parent)
    : QObject(parent), FGrid(this), FHcptypepopup(this), FAttributePopup(this),
      FObservationNotePopup(this), FIndicatorActionPopUp(this)
{
    fAuditObj = nullptr;
    fLastSaved = 0;
    fLastVisiblePage = 10;
    for (int k = 1; k <= AuditPages; ++k)
        FPageStyles.append(pageNotPressedStyle);

    // The backup timer starts disarmed with an interval other than the autosave interval, so
    // that its first run (from FormShow) arms it.
    FBackuptimer.setInterval(BackupStepInterval);
    connect(&FBackuptimer, &QTimer::timeout, this, &Tnuboauditscreen::backuptimerTimer);
    FUpdaterunningtimers.setInterval(1000);
    connect(&FUpdaterunningtimers, &QTimer::timeout, this,
            &Tnuboauditscreen::updaterunningtimersTimer);
    // This timer runs from construction on, whether or not an audit is attached or shown.
    FUpdaterunningtimers.start();
    connect(&FResult, &TSessionResultCard::done, this, [this] { Q_EMIT finished(mrOk); });
}

Tnuboauditscreen::~Tnuboauditscreen()
{
    // A view still open goes before the models and the layout it binds to.
    const auto views = findChildren<QWindow *>(Qt::FindDirectChildrenOnly);
    // Only direct QWindow children are deleted here; the members then go in reverse order of
    // declaration.
    qDeleteAll(views);
}

// A last visible page outside 1..AuditPages becomes AuditPages: 0 or 99 gives AuditPages, while 3
// stays 3. Attach is called even when auditObj is null.
void Tnuboauditscreen::Init(TAuditObj *auditObj, int LastVisiblePage)
{
    fAuditObj = auditObj;
    fLastVisiblePage =
        LastVisiblePage >= 1 && LastVisiblePage <= AuditPages ? LastVisiblePage : AuditPages;
    if (fAuditObj)
        fAuditObj->setSingleObservationMode(false);
    FChangeAutosave.Attach(fAuditObj);
    Q_EMIT pagesChanged();
}

// Items form groups of four, each led by its first item. For example, n=7 gives ((7-1)/4)*4+1 = 5,
// n=4 gives 1, and n outside 1..ItemSlots gives 0.
int Tnuboauditscreen::groupHeadItem(int n)
{
    if (n < 1 || n > ItemSlots)
        return 0;
    return ((n - 1) / 4) * 4 + 1;
}

QString Tnuboauditscreen::commentToggleStyle() const
{
    return FCommentVisible ? u"arrowdowntoolbutton"_s : u"arrowuptoolbutton"_s;
}

void Tnuboauditscreen::FormShow()
{
    if (!fAuditObj)
        return;
    fShowTimer = ConfigFile::ReadShowTimer();
    setComment(StoredToMemo(fAuditObj->Comment()));
    for (int n = 1; n <= ItemSlots; ++n)
        refreshItem(n);

    // Null types are skipped, so positions in this list follow only the non-null entries.
    FHcplist.clear();
    for (const auto &type : fAuditObj->HCPTypeList())
        if (type)
            FHcplist.append(type->HCPName());
    FHcplistIndex = 0;
    Q_EMIT hcplistChanged();

    // Moments the configuration does not list keep their number as caption, as the moment
    // loader does for a moment without details, so that every moment in use can be recorded.
    for (int k = 1; k <= 5; ++k) {
        QString caption = fAuditObj->GetMomentAbbreviation(k);
        QString hint = fAuditObj->GetMomentName(k);
        if (caption.isEmpty())
            caption = QString::number(k);
        if (hint.isEmpty())
            hint = u"Moment "_s + QString::number(k);
        const bool visible = fAuditObj->IsMomentVisible(k);
        for (int n = 1; n <= ItemSlots; ++n) {
            FItems.Update(n, MomentControl(k), [&](TControlState &s) {
                s.Caption = caption;
                s.Hint = hint;
                s.Visible = visible;
            });
            // The moment buttons' pressed flags are untouched here, but their style is recomputed
            // from them.
            applyPressedStyle(n, MomentControl(k));
        }
    }

    // showPage(1) makes page 1 active in the audit object and refreshes every item from it.
    showPage(1);

    // Observation notes and group-head scratchpads are shown only when the configured sync method
    // is smVeltrane.
    const bool notesShown = ConfigFile::ReadSyncMethodKey() == smVeltrane;
    for (int n = 1; n <= ItemSlots; ++n) {
        FItems.Update(n, TItemControl::Note, [&](TControlState &s) { s.Visible = notesShown; });
        if (TAuditItemModel::IsGroupHead(n))
            FItems.Update(n, TItemControl::Scratchpad,
                          [&](TControlState &s) { s.Visible = notesShown; });
    }

    // Run once by hand so that the backup timer is armed, as the constructor's note on its
    // interval requires.
    backuptimerTimer();

    const TCustomLabels labels = fAuditObj->CustomLabels();
    for (int n = 1; n <= ItemSlots; ++n) {
        FItems.Update(n, TItemControl::Miss, [&](TControlState &s) {
            s.Caption = labels.LabelMissed;
            s.Visible = labels.ShowMissed;
        });
        FItems.Update(n, TItemControl::Rub, [&](TControlState &s) {
            s.Caption = labels.LabelRub;
            s.Visible = labels.ShowRub;
        });
        FItems.Update(n, TItemControl::Wash, [&](TControlState &s) {
            s.Caption = labels.LabelWash;
            s.Visible = labels.ShowWash;
        });
    }

    updateAuditTarget();
    // Each showing starts on the hand-hygiene tab with the comment area closed, whatever state an
    // earlier showing left.
    FCurrentTab = u"audittab"_s;
    FModebuttonCaption = u"PPE"_s;
    Q_EMIT currentTabChanged();
    FCommentVisible = false;
    Q_EMIT commentAreaChanged();
    layoutPass();
    // The status line is written at once rather than showing a placeholder for a second.
    updaterunningtimersTimer();
}

void Tnuboauditscreen::FormResize(qreal width, qreal height)
{
    FWidth = width;
    FHeight = height;
    layoutPass();
}

// The size is truncated, so a width of 799.6 lays out as 799. commentAreaChanged is raised only
// when the comment dock changes side, since the rest binds to the grid.
void Tnuboauditscreen::layoutPass()
{
    const bool dockLeft = FGrid.commentDockLeft();
    FGrid.Set(AuditGrid::Layout(static_cast<int>(std::trunc(FWidth)),
                                static_cast<int>(std::trunc(FHeight)), FCommentVisible));
    if (FGrid.commentDockLeft() != dockLeft)
        Q_EMIT commentAreaChanged();
}

// Only a sender of the exact form "page" followed by a number from 1 to fLastVisiblePage switches
// page. "page03" fails the round-trip check against "page3", and "page12" fails while the last
// visible page is 10.
void Tnuboauditscreen::updatePageIcons(const QString &sender)
{
    if (!sender.startsWith(u"page"_s))
        return;
    bool ok = false;
    const int page = QStringView(sender).mid(4).toInt(&ok);
    if (!ok || page < 1 || page > fLastVisiblePage || sender != u"page"_s + QString::number(page))
        return;
    hideItemPopups();
    showPage(page);
}

void Tnuboauditscreen::hideItemPopups()
{
    // Every popup acts on an item of the active page, so none may outlive a page change.
    FHcptypepopup.Hide();
    FAttributePopup.Hide();
    FObservationNotePopup.Hide();
    FIndicatorActionPopUp.Hide();
}

// The caption names the tab that a press switches to: on audittab it reads "PPE", and on PPE it
// reads "HH".
void Tnuboauditscreen::modebuttonClick()
{
    if (FCurrentTab == u"audittab"_s) {
        FCurrentTab = u"PPE"_s;
        FModebuttonCaption = u"HH"_s;
    } else {
        FCurrentTab = u"audittab"_s;
        FModebuttonCaption = u"PPE"_s;
    }
    Q_EMIT currentTabChanged();
}

// The active page is set in the audit object first, so the comment and every item read after it
// come from the new page. Exactly one page style ends up pressed.
void Tnuboauditscreen::showPage(int p)
{
    if (!fAuditObj || p < 1 || p > AuditPages)
        return;
    fAuditObj->setActivePage(p);
    for (int k = 1; k <= AuditPages; ++k)
        FPageStyles[k - 1] = k == p ? pressedStyle : pageNotPressedStyle;
    Q_EMIT pagesChanged();
    setComment(StoredToMemo(fAuditObj->Comment()));
    for (int n = 1; n <= ItemSlots; ++n)
        refreshItem(n);
}

// The style follows the stored pressed flag, whether or not the button is visible.
void Tnuboauditscreen::applyPressedStyle(int n, TItemControl kind)
{
    FItems.Update(n, kind,
                  [](TControlState &s) { s.Style = s.Pressed ? pressedStyle : notPressedStyle; });
}

void Tnuboauditscreen::setButtonState(int n, TItemControl kind, bool state)
{
    // A hidden button keeps its pressed state and only gets its style.
    FItems.Update(n, kind, [state](TControlState &s) {
        if (s.Visible)
            s.Pressed = state;
    });
    applyPressedStyle(n, kind);
}

// Has no null check of its own and relies on refreshItem having checked fAuditObj first.
void Tnuboauditscreen::showHandActions(int n)
{
    // Rub and wash may both be set; each button shows its own stored flag.
    const TAuditRecord &record = fAuditObj->Record(fAuditObj->ActivePage(), n);
    setButtonState(n, TItemControl::Miss, fAuditObj->IsMissed(n));
    setButtonState(n, TItemControl::Rub, record.RUB);
    setButtonState(n, TItemControl::Wash, record.WASH);
}

// An item counts as assigned when its group head has a nonzero HCP. Moment buttons need only that,
// while miss, rub and wash also need a moment selected. For example, if item 5 has HCP 0, every
// button of items 5 to 8 is disabled.
void Tnuboauditscreen::refreshItem(int n)
{
    if (!fAuditObj || n < 1 || n > ItemSlots)
        return;
    const bool assigned = fAuditObj->GetHCP(groupHeadItem(n)) != 0;
    const bool moment = fAuditObj->MomentSelected(n);
    const bool head = TAuditItemModel::IsGroupHead(n);

    if (head)
        FItems.Update(n, TItemControl::Scratchpad, [&](TControlState &s) {
            s.Caption = StoredToMemo(fAuditObj->GetScratchPadNote(n));
            s.Enabled = assigned;
        });

    showHandActions(n);
    for (TItemControl kind : {TItemControl::Miss, TItemControl::Rub, TItemControl::Wash})
        FItems.Update(n, kind, [&](TControlState &s) { s.Enabled = assigned && moment; });

    for (int k = 1; k <= 5; ++k) {
        setButtonState(n, MomentControl(k), fAuditObj->GetMomentState(n, k));
        FItems.Update(n, MomentControl(k), [&](TControlState &s) { s.Enabled = assigned; });
    }

    if (head) {
        const auto &types = fAuditObj->HCPTypeList();
        const qint32 type = fAuditObj->GetHCP(n);
        // The caption is used only when the stored value is a valid index of a non-null type; any
        // other value shows noProvider.
        const bool known = type >= 0 && type < static_cast<qint32>(types.size()) && types[type];
        const QString caption = known ? types[type]->HCPName() : noProvider;
        FItems.Update(n, TItemControl::Hcptype, [&](TControlState &s) { s.Caption = caption; });
    }

    const bool attributes = fAuditObj->AnyAttributeSelected(n);
    // Unlike setButtonState, this sets the pressed flag and style even on a hidden button.
    FItems.Update(n, TItemControl::Attr, [&](TControlState &s) {
        s.Enabled = assigned;
        s.Pressed = attributes;
        s.Style = attributes ? pressedStyle : notPressedStyle;
    });

    updateTimerButton(n);
    updateNoteIcon(n);
    updateTagIcon(n);
}

void Tnuboauditscreen::updateNoteIcon(int n)
{
    if (!fAuditObj || n < 1 || n > ItemSlots)
        return;
    // The note icon is empty until a moment is selected, then filled or plain according to
    // HasNotes.
    QString image = u"audit.note.empty"_s;
    if (fAuditObj->MomentSelected(n))
        image = fAuditObj->HasNotes(n) ? u"audit.note.filled"_s : u"audit.note"_s;
    FItems.Update(n, TItemControl::Note, [&](TControlState &s) { s.Image = image; });
}

void Tnuboauditscreen::updateTagIcon(int n)
{
    if (!fAuditObj || n < 1 || n > ItemSlots)
        return;
    QString image;
    // Any state other than the three listed leaves the image empty.
    switch (fAuditObj->GetPassFailState(n, iAll)) {
    case pfPass:
        image = u"audit.success32px"_s;
        break;
    case pfFail:
        image = u"audit.failed32px"_s;
        break;
    case pfIncomplete:
        image = u"audit.incomplete"_s;
        break;
    }
    FItems.Update(n, TItemControl::Tag, [&](TControlState &s) { s.Image = image; });
}

// Shows completed plus already observed against the area's goal: 4 completed, 20 observed and goal
// 50 read "24 of 50". With no area or a goal of 0, the text is kept and hidden. The signal fires
// only on change.
void Tnuboauditscreen::updateAuditTarget()
{
    if (!fAuditObj)
        return;
    const TPCAObj *pca =
        fAuditObj->FindPCAObjByIndex(fAuditObj->Facility(), fAuditObj->PatientCareArea());
    QString text = FAudittarget;
    bool visible = false;
    if (pca && pca->Goal() > 0) {
        text = QString::number(fAuditObj->CompletedObservations() + pca->Observed()) + u" of "_s +
               QString::number(pca->Goal());
        visible = true;
    }
    if (text == FAudittarget && visible == FAudittargetVisible)
        return;
    FAudittarget = text;
    FAudittargetVisible = visible;
    Q_EMIT audittargetChanged();
}

// With a modal result set, the result card is finished later and the close goes ahead. Otherwise
// the close is refused and the cancel path takes over.
bool Tnuboauditscreen::FormCloseQuery()
{
    if (FModalResult != mrNone) {
        FResult.DoneLater();
        return true;
    }
    cancelButtonClick();
    return false;
}

void Tnuboauditscreen::setTitle(const QString &value)
{
    if (FTitle == value)
        return;
    FTitle = value;
    Q_EMIT titleChanged();
}

void Tnuboauditscreen::setComment(const QString &value)
{
    if (FComment == value)
        return;
    FComment = value;
    Q_EMIT commentChanged();
}
