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

// The one-line control of a drop-down or text-box question at x, of that width, as high as a
// touch target; a drop-down lists the question's options. Returns its width.
double layoutEditControl(const TQuestionObj &question, double x, double width, int row,
                         std::vector<TLayoutElement> &elements)
{
    const bool dropDown = question.ResponseType() == rtDrop_Down;
    TLayoutElement control =
        makeElement(dropDown ? TLayoutElementKind::DropDown : TLayoutElementKind::TextBox,
                    elementName(dropDown ? u"dropdown"_s : u"textbox"_s, question), QString(),
                    QRectF(x, RowY(row), width, EditHeight));
    if (dropDown) {
        for (qint32 i = 0; i < question.Count(); ++i)
            control.Items << question.GetResponse(i)->ResponseText();
        // Only what the auditor chose shows: a preselected first entry would read as an answer
        // never given (the definitions carry no default).
        if (!question.Answer().Options.isEmpty())
            control.CurrentIndex = question.Answer().Options.first();
    } else {
        control.Text = question.Answer().Text;
    }
    elements.push_back(control);
    return width;
}

} // namespace

double RowY(int row)
{
    return row * RowHeight + 20;
}

namespace {
// W: the options' width, grown by the layout rule (a text wider than W makes W its width + 25),
// but never so wide that the switch would leave a text column of that width.
double optionsWidth(const TQuestionObj &question, double columnWidth, const TLayoutMetrics &metrics)
{
    double width = 0;
    for (qint32 i = 0; i < question.Count(); ++i) {
        const double text = metrics.OptionTextWidth(question.GetResponse(i)->ResponseText());
        if (text > width)
            width = text + 25;
    }
    // A very long text would push its switch out of the panel: its label is cut off instead.
    return std::min(width, columnWidth - SwitchGap - SwitchWidth);
}

// The label of option i at labelRect and its switch right of it, centred on it.
void layoutOption(const TQuestionObj &question, qint32 i, const QRectF &labelRect,
                  std::vector<TLayoutElement> &elements)
{
    const TResponseObj &option = *question.GetResponse(i);
    const QString suffix = QString::number(question.dbID()) + u'_' + QString::number(i);
    elements.push_back(makeElement(TLayoutElementKind::OptionLabel, u"option"_s + suffix,
                                   option.ResponseText(), labelRect));
    QRectF switchRect(labelRect.right() + SwitchGap, 0, SwitchWidth, OptionLabelHeight);
    switchRect.moveCenter(QPointF(switchRect.center().x(), labelRect.center().y()));
    TLayoutElement toggle = makeElement(TLayoutElementKind::OptionSwitch, u"switch"_s + suffix,
                                        option.ResponseText(), switchRect);
    toggle.Checked = question.Answer().Options.contains(i);
    toggle.Option = i;
    elements.push_back(toggle);
}

// Every control of a question in one column under its text, for a narrow panel (a portrait
// tablet, a phone): the number and the text on top, then each option on two rows of its own, or
// the drop-down or text box as wide as the text, then the comment box across the panel.
void layoutQuestionStacked(const TQuestionObj &question, double panelWidth, int &row,
                           const TLayoutMetrics &metrics, std::vector<TLayoutElement> &elements)
{
    const double lineHeight = metrics.QuestionLineHeight();
    const double textWidth = panelWidth - QuestionX - 10;
    elements.push_back(makeElement(TLayoutElementKind::NumberLabel,
                                   elementName(u"sequence"_s, question), question.Sequence(),
                                   QRectF(NumberX, RowY(row), NumberWidth, lineHeight)));
    const double labelHeight =
        std::max(lineHeight, metrics.QuestionTextHeight(question.Question(), textWidth));
    elements.push_back(makeElement(TLayoutElementKind::QuestionLabel,
                                   elementName(u"question"_s, question), question.Question(),
                                   QRectF(QuestionX, RowY(row), textWidth, labelHeight)));
    row += static_cast<int>(std::ceil((labelHeight + 10) / RowHeight));

    switch (question.ResponseType()) {
    case rtMultiple_Choice: {
        const double width = optionsWidth(question, textWidth, metrics);
        for (qint32 i = 0; i < question.Count(); ++i, row += 2)
            layoutOption(question, i,
                         QRectF(QuestionX, RowY(row) + RowHeight / 2, width, OptionLabelHeight),
                         elements);
        break;
    }
    case rtDrop_Down:
    case rtText_Boxes:
        layoutEditControl(question, QuestionX, textWidth, row, elements);
        row += 2;
        break;
    default:
        break;
    }

    TLayoutElement comment =
        makeElement(TLayoutElementKind::CommentBox, elementName(u"comment"_s, question), QString(),
                    QRectF(NumberX, RowY(row), panelWidth - 35, MinimumCommentHeight));
    comment.Items = question.Comment();
    comment.Text = question.Answer().Comment;
    elements.push_back(comment);
    row += 3;
}
} // namespace

double LayoutMultipleChoice(const TQuestionObj &question, double panelWidth, int &row,
                            const TLayoutMetrics &metrics, std::vector<TLayoutElement> &elements)
{
    if (question.Count() == 0)
        return NoResponseWidth;
    const double optionWidth = optionsWidth(question, panelWidth - ResponseX - 10, metrics);
    const int lastColumn =
        static_cast<int>(std::trunc(std::trunc(panelWidth - 610) / (optionWidth + 360)));

    int column = -1;
    int highestColumn = -1;
    for (qint32 i = 0; i < question.Count(); ++i) {
        ++column;
        highestColumn = std::max(highestColumn, column);
        if (column > lastColumn) {
            column = 0;
            ++row;
        }
        layoutOption(question, i,
                     QRectF(column * (optionWidth + 110) + ResponseX, RowY(row), optionWidth,
                            OptionLabelHeight),
                     elements);
    }
    return (optionWidth + 85) * (highestColumn + 1);
}

void LayoutQuestion(const TQuestionObj &question, double panelWidth, int &row,
                    const TLayoutMetrics &metrics, std::vector<TLayoutElement> &elements)
{
    if (panelWidth < SideBySideMinWidth) {
        layoutQuestionStacked(question, panelWidth, row, metrics, elements);
        return;
    }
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
    comment.Text = question.Answer().Comment;

    double responseWidth = NoResponseWidth;
    switch (question.ResponseType()) {
    case rtMultiple_Choice:
        responseWidth = LayoutMultipleChoice(question, panelWidth, row, metrics, elements);
        break;
    case rtDrop_Down:
    case rtText_Boxes:
        responseWidth = layoutEditControl(question, ResponseX, panelWidth - 635, row, elements);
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
            const size_t first = panel.Elements.size();
            LayoutQuestion(question, panel.Width, row, metrics, panel.Elements);
            for (size_t e = first; e < panel.Elements.size(); ++e)
                panel.Elements[e].Question = q;
        }
        panel.Height = row * RowHeight + 60;
        y = panel.Y + panel.Height + PanelMargin;
        layout.Panels.push_back(std::move(panel));
    }
    layout.ContentHeight = y;
    return layout;
}

} // namespace CustomAuditLayout
