/*
 * Serves the panels of a custom audit layout to QML. rowCount and data read the held layout by
 * row. data also turns a panel's elements into a list of maps keyed by the names that roleNames
 * and KindName give. SetLayout swaps the whole layout inside a model reset and then emits
 * layoutReplaced, the signal that the count and content size properties notify on.
 */
#include "CustomAuditLayoutModel.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace {
// Each element becomes one map with the same twelve keys whatever its kind, so keys that do not
// apply to a kind still carry that element's field values. The list is built anew on every
// ElementsRole read.
QVariantList elementList(const std::vector<TLayoutElement> &elements)
{
    QVariantList list;
    list.reserve(static_cast<qsizetype>(elements.size()));
    for (const TLayoutElement &element : elements)
        list.append(QVariantMap{{u"kind"_s, CustomAuditLayoutModel::KindName(element.Kind)},
                                {u"name"_s, element.Name},
                                {u"x"_s, element.X},
                                {u"y"_s, element.Y},
                                {u"width"_s, element.Width},
                                {u"height"_s, element.Height},
                                {u"text"_s, element.Text},
                                {u"items"_s, element.Items},
                                {u"currentIndex"_s, element.CurrentIndex},
                                {u"checked"_s, element.Checked},
                                {u"question"_s, element.Question},
                                {u"option"_s, element.Option}});
    return list;
}
} // namespace

int CustomAuditLayoutModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant CustomAuditLayoutModel::data(const QModelIndex &index, int role) const
{
    // An invalid index or a row outside 0 to count() - 1 gives an empty QVariant, which keeps the
    // size_t cast and the vector access below in range.
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return QVariant();
    const TGroupPanelLayout &panel = FLayout.Panels[static_cast<size_t>(index.row())];
    switch (role) {
    case NameRole:
        return panel.Name;
    case TagRole:
        return panel.Tag;
    case GroupNameRole:
        return panel.GroupName;
    case PanelXRole:
        return panel.X;
    case PanelYRole:
        return panel.Y;
    case PanelWidthRole:
        return panel.Width;
    case PanelHeightRole:
        return panel.Height;
    case ElementsRole:
        return elementList(panel.Elements);
    default:
        return QVariant();
    }
}

// These byte names are what QML delegates bind to, so renaming one breaks every binding that uses
// it, for example panelX or elements.
QHash<int, QByteArray> CustomAuditLayoutModel::roleNames() const
{
    return {{NameRole, "name"},
            {TagRole, "tag"},
            {GroupNameRole, "groupName"},
            {PanelXRole, "panelX"},
            {PanelYRole, "panelY"},
            {PanelWidthRole, "panelWidth"},
            {PanelHeightRole, "panelHeight"},
            {ElementsRole, "elements"}};
}

void CustomAuditLayoutModel::SetLayout(TCustomAuditLayout layout)
{
    // A full reset rather than row signals, so the view drops every delegate and rebuilds it from
    // the new layout.
    beginResetModel();
    FLayout = std::move(layout);
    endResetModel();
    // Emitted after endResetModel, so count, contentWidth and contentHeight already read the new
    // layout when their bindings re-evaluate.
    Q_EMIT layoutReplaced();
}

QString CustomAuditLayoutModel::KindName(TLayoutElementKind kind)
{
    // The switch has a case for each enumerator and no default, so the empty string after it is
    // reached only for a value outside the enumeration.
    switch (kind) {
    case TLayoutElementKind::GroupHeader:
        return u"groupHeader"_s;
    case TLayoutElementKind::NumberLabel:
        return u"number"_s;
    case TLayoutElementKind::QuestionLabel:
        return u"question"_s;
    case TLayoutElementKind::CommentBox:
        return u"comment"_s;
    case TLayoutElementKind::OptionLabel:
        return u"optionLabel"_s;
    case TLayoutElementKind::OptionSwitch:
        return u"switch"_s;
    case TLayoutElementKind::DropDown:
        return u"dropDown"_s;
    case TLayoutElementKind::TextBox:
        return u"textBox"_s;
    }
    return QString();
}
