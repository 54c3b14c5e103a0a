#include "CustomAuditLayout.h"

#include <QFontMetricsF>
#include <QRectF>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

TFontLayoutMetrics::TFontLayoutMetrics(const QFont &labelFont)
    : FLabelFont(labelFont), FQuestionFont(labelFont)
{
    FQuestionFont.setBold(true);
    FQuestionFont.setPixelSize(20);
}

double TFontLayoutMetrics::OptionTextWidth(const QString &text) const
{
    return QFontMetricsF(FLabelFont).horizontalAdvance(text);
}

double TFontLayoutMetrics::QuestionTextHeight(const QString &text, double width) const
{
    return QFontMetricsF(FQuestionFont)
        .boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text)
        .height();
}

double TFontLayoutMetrics::QuestionLineHeight() const
{
    return QFontMetricsF(FQuestionFont).height();
}

namespace CustomAuditLayout {

namespace {

// Columns of the response controls.
constexpr double ResponseX = 335;
constexpr double NumberX = 10;
constexpr double NumberWidth = 50;
constexpr double QuestionX = 85;
constexpr double CommentWidth = 250;
constexpr double OptionLabelHeight = RowHeight;
constexpr double SwitchWidth = 60;
constexpr double SwitchGap = 25;
// Drop-downs and text boxes are as high as a touch target.
constexpr double EditHeight = 48;

QString elementName(const QString &prefix, const TQuestionObj &question)
{
    return prefix + QString::number(question.dbID());
}

TLayoutElement makeElement(TLayoutElementKind kind, const QString &name, const QString &text,
                           QRectF geometry)
{
    TLayoutElement element;
    element.Kind = kind;
    element.Name = name;
    element.Text = text;
    element.X = geometry.x();
    element.Y = geometry.y();
    element.Width = geometry.width();
    element.Height = geometry.height();
    return element;
}

// A one-line control in the response column (drop-down, text box); returns its width.
double layoutEditControl(TLayoutElementKind kind, const QString &name, double panelWidth, int row,
                         std::vector<TLayoutElement> &elements)
{
    const double width = panelWidth - 635;
    elements.push_back(
        makeElement(kind, name, QString(), QRectF(ResponseX, RowY(row), width, EditHeight)));
    return width;
}

double layoutDropDown(const TQuestionObj &question, double panelWidth, int row,
                      std::vector<TLayoutElement> &elements)
{
    const double width =
        layoutEditControl(TLayoutElementKind::DropDown, elementName(u"dropdown"_s, question),
                          panelWidth, row, elements);
    TLayoutElement &dropDown = elements.back();
    for (qint32 i = 0; i < question.Count(); ++i)
        dropDown.Items << question.GetResponse(i)->ResponseText();
    if (question.DefaultAnswer() >= 0 && question.DefaultAnswer() < question.Count())
        dropDown.CurrentIndex = question.DefaultAnswer();
    return width;
}

} // namespace

double RowY(int row)
{
    return row * RowHeight + 20;
}

double LayoutMultipleChoice(const TQuestionObj &question, double panelWidth, int &row,
                            const TLayoutMetrics &metrics, std::vector<TLayoutElement> &elements)
{
    if (question.Count() == 0)
        return NoResponseWidth;
    double optionWidth = 0;
    for (qint32 i = 0; i < question.Count(); ++i) {
        const double width = metrics.OptionTextWidth(question.GetResponse(i)->ResponseText());
        if (width > optionWidth)
            optionWidth = width + 25;
    }
    // A very long text would push its switch out of the panel: its label is cut off instead.
    optionWidth = std::min(optionWidth, panelWidth - ResponseX - SwitchGap - SwitchWidth - 10);
    const int lastColumn =
        static_cast<int>(std::trunc(std::trunc(panelWidth - 610) / (optionWidth + 360)));

    int column = -1;
    int highestColumn = -1;
    for (qint32 i = 0; i < question.Count(); ++i) {
        const TResponseObj &option = *question.GetResponse(i);
        ++column;
        highestColumn = std::max(highestColumn, column);
        if (column > lastColumn) {
            column = 0;
            ++row;
        }
        const QString suffix = QString::number(question.dbID()) + u'_' + QString::number(i);
        const QRectF labelRect(column * (optionWidth + 110) + ResponseX, RowY(row), optionWidth,
                               OptionLabelHeight);
        const TLayoutElement label =
            makeElement(TLayoutElementKind::OptionLabel, u"option"_s + suffix,
                        option.ResponseText(), labelRect);
        // The switch is centred vertically on its label.
        QRectF switchRect(labelRect.right() + SwitchGap, 0, SwitchWidth, OptionLabelHeight);
        switchRect.moveCenter(QPointF(switchRect.center().x(), labelRect.center().y()));
        TLayoutElement toggle = makeElement(TLayoutElementKind::OptionSwitch, u"switch"_s + suffix,
                                            option.ResponseText(), switchRect);
        toggle.Checked = option.DefaultResponse() == 1;
        elements.push_back(label);
        elements.push_back(toggle);
    }
    return (optionWidth + 85) * (highestColumn + 1);
}

void LayoutQuestion(const TQuestionObj &question, double panelWidth, int &row,
                    const TLayoutMetrics &metrics, std::vector<TLayoutElement> &elements)
{
    const double lineHeight = metrics.QuestionLineHeight();

    elements.push_back(makeElement(TLayoutElementKind::NumberLabel,
                                   elementName(u"sequence"_s, question), question.Sequence(),
                                   QRectF(NumberX, RowY(row), NumberWidth, lineHeight)));

    // The question's label grows with its wrapped text; the comment box is as high.
    const double labelHeight =
        std::max(lineHeight, metrics.QuestionTextHeight(question.Question(), QuestionLabelWidth));
    elements.push_back(makeElement(TLayoutElementKind::QuestionLabel,
                                   elementName(u"question"_s, question), question.Question(),
                                   QRectF(QuestionX, RowY(row), QuestionLabelWidth, labelHeight)));

    TLayoutElement comment =
        makeElement(TLayoutElementKind::CommentBox, elementName(u"comment"_s, question), QString(),
                    QRectF(panelWidth - 275, RowY(row), CommentWidth, labelHeight));
    comment.Items = question.Comment();

    double responseWidth = NoResponseWidth;
    switch (question.ResponseType()) {
    case rtMultiple_Choice:
        responseWidth = LayoutMultipleChoice(question, panelWidth, row, metrics, elements);
        break;
    case rtDrop_Down:
        responseWidth = layoutDropDown(question, panelWidth, row, elements);
        break;
    case rtText_Boxes:
        responseWidth =
            layoutEditControl(TLayoutElementKind::TextBox, elementName(u"textbox"_s, question),
                              panelWidth, row, elements);
        break;
    case rtRanking:
    case rtContact:
        responseWidth = 0;
        break;
    case rtMultiple_Text_Boxes:
    case rtComments:
    case rtDate:
    case rtTime:
        break;
    }
    // A kind the window does not know (the file holds any integer) has no controls either: its
    // comment box stays beside the question.

    if (responseWidth != NoResponseWidth) {
        comment.X = responseWidth + 385;
        comment.Width = panelWidth - comment.X - 50;
        if (comment.Width < CommentWidth) {
            row += 2;
            comment.X = 10;
            comment.Y = RowY(row);
            comment.Width = panelWidth - 35;
        }
    }
    if (comment.Height <= MinimumCommentHeight) {
        comment.Height = MinimumCommentHeight;
        row += 3;
    } else {
        // A question long enough to wrap beyond the box's usual height still keeps the next
        // question below it.
        row += static_cast<int>(std::ceil(comment.Height / RowHeight));
    }
    elements.push_back(comment);
}

TCustomAuditLayout LayoutCustomAudit(const TCustomAuditObj &audit, double scrollBoxWidth,
                                     const TLayoutMetrics &metrics)
{
    TCustomAuditLayout layout;
    layout.PanelWidth = std::max(scrollBoxWidth - 2 * PanelMargin, MinimumPanelWidth);
    layout.ContentWidth = layout.PanelWidth + 2 * PanelMargin;

    QList<TGroupListLine> groups;
    audit.GetGroupList(groups);
    double y = 0;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        TGroupPanelLayout panel;
        panel.Name = u"GroupBox"_s + QString::number(i);
        panel.Tag = static_cast<int>(i);
        panel.GroupName = groups[i].Group ? groups[i].Group->GroupName() : QString();
        panel.X = PanelMargin;
        panel.Y = y + PanelMargin;
        panel.Width = layout.PanelWidth;
        if (!panel.GroupName.isEmpty())
            panel.Elements.push_back(
                makeElement(TLayoutElementKind::GroupHeader, u"GroupHeader"_s + QString::number(i),
                            panel.GroupName, QRectF(0, 0, panel.Width, GroupHeaderHeight)));
        int row = -1;
        for (qint32 q = 0; q < audit.Count(); ++q) {
            const TQuestionObj &question = *audit.GetQuestion(q);
            if (question.Group() != groups[i].Group)
                continue;
            row += 2;
            LayoutQuestion(question, panel.Width, row, metrics, panel.Elements);
        }
        panel.Height = row * RowHeight + 60;
        y = panel.Y + panel.Height + PanelMargin;
        layout.Panels.push_back(std::move(panel));
    }
    layout.ContentHeight = y;
    return layout;
}

} // namespace CustomAuditLayout
