// The shown state of the 16 item slots of the hand-hygiene window's active page: for every control
// of an item (moment, missed, rub, wash, attribute, timer, note and pass/fail buttons, and on the
// group heads the provider type, letter and scratch pad) whether it is pressed, enabled and
// visible, its caption and its style name. The controller writes it; the view binds to it.
#pragma once

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>

#include <array>
#include <functional>

// The controls of one item slot, in the order of their roles.
enum class TItemControl : int {
    M1,
    M2,
    M3,
    M4,
    M5,
    Miss,
    Rub,
    Wash,
    Attr,
    Timer,
    Note,
    Tag,
    Hcptype,
    Hcp,
    Scratchpad
};
inline constexpr int ItemControlCount = static_cast<int>(TItemControl::Scratchpad) + 1;

// The button of moment 1..5.
constexpr TItemControl MomentControl(int moment)
{
    return static_cast<TItemControl>(static_cast<int>(TItemControl::M1) + moment - 1);
}
inline constexpr int ItemSlots = 16;

struct TControlState
{
    bool Pressed = false;
    bool Enabled = false;
    bool Visible = true;
    QString Caption; // a button's caption, or the text of the scratch pad memo
    QString Style;   // "buttonpressed", "buttonnotpressed", "notenoframe"
    QString Hint;    // tool tip, or the memo's prompt
    QString Image;   // image name of the note and pass/fail buttons ("audit.note.empty" ...)

    friend bool operator==(const TControlState &, const TControlState &) = default;
};

class TAuditItemModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The hand-hygiene window's controller owns its item model.")

public:
    enum Roles { ItemRole = Qt::UserRole + 1, GroupRole, IsHeadRole, FirstControlRole };

    explicit TAuditItemModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The name prefix of a control kind: "m1" .. "m5", "miss", "rub", "wash", "attr", "timer",
    // "note", "tag", "hcptype", "hcp", "scratchpad".
    static QString Prefix(TItemControl control);
    // Prefix followed by the item number, no separator ("m113" is moment 1 of item 13).
    static QString ControlName(int item, TItemControl control);
    // Reads a control name back; false when it names no control of an item slot (group-head
    // controls exist on items 1, 5, 9 and 13 only).
    static bool ParseControlName(const QString &name, int *item, TItemControl *control);
    static bool IsGroupHead(int item) { return item >= 1 && item <= ItemSlots && item % 4 == 1; }
    // What a screen reader says of a control: what it is and whose it is, such as
    // "Hand Rub, provider 1, row 2", "Provider type Nurse, provider 1" or
    // "Result, provider 2, row 4: pass".
    static QString AccessibleName(int item, TItemControl control, const TControlState &state);
    static bool HasControl(int item, TItemControl control);

    // Item 1..16. An item or control outside the model yields a default state.
    const TControlState &Control(int item, TItemControl control) const;
    // Changes one control's state and tells the view when something changed.
    void Update(int item, TItemControl control, const std::function<void(TControlState &)> &change);

    // The state of a named control as the view sees it (empty when the name is unknown).
    Q_INVOKABLE QVariantMap control(const QString &name) const;

private:
    static QVariantMap toMap(int item, TItemControl control, const TControlState &state);

    std::array<std::array<TControlState, ItemControlCount>, ItemSlots> FItems;
};
