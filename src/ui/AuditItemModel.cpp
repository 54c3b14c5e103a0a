/*
 * Holds a fixed table of 16 items by 15 control kinds, exposed as one list row per item with one
 * role per control kind, each role returning a map built on demand. Control names join a kind's
 * prefix with the item number, and are parsed back by the longest matching prefix. The controller
 * changes states through Update, which signals only the changed control's role; the view reads
 * whole maps through data, or by name through control.
 */
#include "AuditItemModel.h"

using namespace Qt::StringLiterals;

namespace {
// Indexed by TItemControl, so the order must match the enum; the role numbers, the role names and
// name parsing all depend on it.
const std::array<QString, ItemControlCount> prefixes = {
    u"m1"_s,   u"m2"_s,    u"m3"_s,   u"m4"_s,  u"m5"_s,      u"miss"_s, u"rub"_s,       u"wash"_s,
    u"attr"_s, u"timer"_s, u"note"_s, u"tag"_s, u"hcptype"_s, u"hcp"_s,  u"scratchpad"_s};

bool validItem(int item)
{
    return item >= 1 && item <= ItemSlots;
}

// The starting state of a control before the controller writes it: the moment, missed, rub, wash,
// timer, tag and letter buttons start disabled, and the moment buttons have no caption.
TControlState layoutState(int item, TItemControl control)
{
    TControlState state;
    state.Style = u"buttonnotpressed"_s;
    switch (control) {
    case TItemControl::M1:
    case TItemControl::M2:
    case TItemControl::M3:
    case TItemControl::M4:
    case TItemControl::M5:
        break;
    case TItemControl::Miss:
        state.Caption = u"Miss"_s;
        break;
    case TItemControl::Rub:
        state.Caption = u"Rub"_s;
        break;
    case TItemControl::Wash:
        state.Caption = u"Wash"_s;
        break;
    case TItemControl::Attr:
        state.Caption = u"Attr"_s;
        state.Enabled = true;
        break;
    case TItemControl::Timer:
        state.Caption = u"------"_s;
        break;
    case TItemControl::Note:
        state.Style = u"notenoframe"_s;
        state.Image = u"audit.note.empty"_s;
        state.Enabled = true;
        break;
    case TItemControl::Tag:
        state.Style = u"notenoframe"_s;
        state.Image = u"audit.incomplete"_s;
        break;
    case TItemControl::Hcptype:
        state.Caption = u"Select an HCP ..."_s;
        state.Enabled = true;
        break;
    case TItemControl::Hcp:
        state.Caption = u"A"_s;
        break;
    case TItemControl::Scratchpad:
        // The scratch pad memo takes no button style; its prompt goes in Hint.
        state.Style.clear();
        state.Hint = u"Scratchpad Note"_s;
        break;
    }
    // Head controls on items that are not group heads still hold a state, but stay hidden.
    state.Visible = TAuditItemModel::HasControl(item, control);
    return state;
}
} // namespace

TAuditItemModel::TAuditItemModel(QObject *parent) : QAbstractListModel(parent)
{
    // Every cell is filled, including head controls on items that are not heads.
    for (int item = 1; item <= ItemSlots; ++item)
        for (int c = 0; c < ItemControlCount; ++c)
            FItems[item - 1][c] = layoutState(item, static_cast<TItemControl>(c));
}

int TAuditItemModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ItemSlots;
}

QVariant TAuditItemModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= ItemSlots)
        return QVariant();
    const int item = index.row() + 1;
    switch (role) {
    case ItemRole:
        return item;
    case GroupRole:
        // Example: item 6 gives (6-1)/4+1 = 2.
        return (item - 1) / 4 + 1;
    case IsHeadRole:
        return IsGroupHead(item);
    default:
        break;
    }
    // Control roles follow the three fixed roles in enum order, so role FirstControlRole+12 is the
    // provider type.
    const int c = role - FirstControlRole;
    if (c < 0 || c >= ItemControlCount)
        return QVariant();
    return toMap(item, static_cast<TItemControl>(c), FItems[item - 1][c]);
}

QHash<int, QByteArray> TAuditItemModel::roleNames() const
{
    QHash<int, QByteArray> names{{ItemRole, "item"}, {GroupRole, "group"}, {IsHeadRole, "isHead"}};
    for (int c = 0; c < ItemControlCount; ++c)
        names.insert(FirstControlRole + c, prefixes[c].toLatin1());
    return names;
}

QString TAuditItemModel::Prefix(TItemControl control)
{
    return prefixes[static_cast<int>(control)];
}

QString TAuditItemModel::ControlName(int item, TItemControl control)
{
    return Prefix(control) + QString::number(item);
}

bool TAuditItemModel::HasControl(int item, TItemControl control)
{
    if (!validItem(item))
        return false;
    switch (control) {
    case TItemControl::Hcptype:
    case TItemControl::Hcp:
    case TItemControl::Scratchpad:
        return IsGroupHead(item);
    default:
        return true;
    }
}

bool TAuditItemModel::ParseControlName(const QString &name, int *item, TItemControl *control)
{
    // The longest matching prefix wins, so that "hcptype5" is not read as "hcp" + "type5".
    int best = -1;
    for (int c = 0; c < ItemControlCount; ++c)
        if (name.startsWith(prefixes[c]) &&
            (best < 0 || prefixes[c].size() > prefixes[best].size()))
            best = c;
    if (best < 0)
        return false;
    const QStringView digits = QStringView(name).mid(prefixes[best].size());
    // Only one or two digits without a leading zero pass: "m113" is item 13, while "m1", "m01" and
    // "m101" all fail.
    if (digits.isEmpty() || digits.size() > 2 || digits.startsWith(u'0'))
        return false;
    for (const QChar ch : digits)
        if (!ch.isDigit())
            return false;
    const int number = digits.toInt();
    const auto kind = static_cast<TItemControl>(best);
    // Rejects numbers above 16 and head controls on items that are not heads: "hcp5" is item 5,
    // "hcp6" fails.
    if (!HasControl(number, kind))
        return false;
    if (item)
        *item = number;
    if (control)
        *control = kind;
    return true;
}

const TControlState &TAuditItemModel::Control(int item, TItemControl control) const
{
    // A shared default state, so that a reference to it stays valid for an item outside 1..16.
    static const TControlState none{};
    if (!validItem(item))
        return none;
    return FItems[item - 1][static_cast<int>(control)];
}

void TAuditItemModel::Update(int item, TItemControl control,
                             const std::function<void(TControlState &)> &change)
{
    if (!validItem(item))
        return;
    TControlState &state = FItems[item - 1][static_cast<int>(control)];
    // The copy lets the comparison after the change decide whether the view is told at all.
    const TControlState before = state;
    change(state);
    if (state == before)
        return;
    const QModelIndex index = createIndex(item - 1, 0);
    // The signal names only this control's role, not the whole row.
    Q_EMIT dataChanged(index, index, {FirstControlRole + static_cast<int>(control)});
}

QVariantMap TAuditItemModel::control(const QString &name) const
{
    int item = 0;
    TItemControl kind = TItemControl::M1;
    // An unknown name gives an empty map.
    if (!ParseControlName(name, &item, &kind))
        return {};
    return toMap(item, kind, Control(item, kind));
}

QString TAuditItemModel::AccessibleName(int item, TItemControl control, const TControlState &state)
{
    static const QHash<QString, QString> imageNames{
        {u"audit.success32px"_s, u"pass"_s},      {u"audit.failed32px"_s, u"fail"_s},
        {u"audit.incomplete"_s, u"incomplete"_s}, {u"audit.note.empty"_s, u"no note"_s},
        {u"audit.note"_s, u"add a note"_s},       {u"audit.note.filled"_s, u"has a note"_s}};
    // Example: item 6 gives ", provider 2" and ", provider 2, row 2".
    const QString provider = u", provider "_s + QString::number((item - 1) / 4 + 1);
    const QString row = provider + u", row "_s + QString::number((item - 1) % 4 + 1);
    switch (control) {
    case TItemControl::M1:
    case TItemControl::M2:
    case TItemControl::M3:
    case TItemControl::M4:
    case TItemControl::M5:
        // The moment's name says more than its abbreviation.
        return (state.Hint.isEmpty() ? state.Caption : state.Hint) + row;
    case TItemControl::Miss:
    case TItemControl::Rub:
    case TItemControl::Wash:
        return state.Caption + row;
    case TItemControl::Attr:
        return u"Attributes"_s + row;
    case TItemControl::Timer:
        return u"Timer "_s + state.Caption + row;
    case TItemControl::Note:
        // An image missing from the table leaves nothing after the colon.
        return u"Note"_s + row + u": "_s + imageNames.value(state.Image);
    case TItemControl::Tag:
        return u"Result"_s + row + u": "_s + imageNames.value(state.Image);
    case TItemControl::Hcptype:
        return u"Provider type "_s + state.Caption + provider;
    case TItemControl::Hcp:
        return u"Provider letter "_s + state.Caption + provider;
    case TItemControl::Scratchpad:
        return u"Scratchpad note"_s + provider;
    }
    // Reached only for a value outside the enum.
    return QString();
}

QVariantMap TAuditItemModel::toMap(int item, TItemControl control, const TControlState &state)
{
    // Moments, missed, rub, wash and attributes are two-state buttons.
    const bool checkable = static_cast<int>(control) <= static_cast<int>(TItemControl::Attr);
    return {{u"name"_s, ControlName(item, control)},
            {u"accessibleName"_s, AccessibleName(item, control, state)},
            {u"checkable"_s, checkable},
            {u"pressed"_s, state.Pressed},
            {u"enabled"_s, state.Enabled},
            {u"visible"_s, state.Visible},
            {u"caption"_s, state.Caption},
            {u"style"_s, state.Style},
            {u"hint"_s, state.Hint},
            {u"image"_s, state.Image}};
}
