// Geometry of the custom audit window: one panel per question group and, in it, a block of
// controls per question laid out by the question's response kind. Computed without rendering so
// that it can be checked on its own; the view puts each control where this places it.
//
// Positions are relative to the panel that holds the control. A panel keeps a row counter R; a
// control in row R has Y = R * 30 + 20.
#pragma once

#include "CustomAuditObj.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <vector>

enum class TLayoutElementKind {
    GroupHeader,
    NumberLabel,
    QuestionLabel,
    CommentBox,
    OptionLabel,
    OptionSwitch,
    DropDown,
    TextBox
};

struct TLayoutElement
{
    TLayoutElementKind Kind = TLayoutElementKind::NumberLabel;
    // The view's objectName of the control.
    QString Name;
    double X = 0;
    double Y = 0;
    double Width = 0;
    double Height = 0;
    QString Text;
    // The entries of a drop-down; the lines of a comment box.
    QStringList Items;
    // The entry of a drop-down the auditor chose; -1 for none.
    int CurrentIndex = -1;
    // Whether a switch is on.
    bool Checked = false;
    // The question's position in the custom audit, and the option's in the question (-1 for a
    // control of no single option): what the view tells the controller when it changes.
    int Question = -1;
    int Option = -1;
};

struct TGroupPanelLayout
{
    // "GroupBox" and the panel's position in the sorted group list.
    QString Name;
    int Tag = 0;
    QString GroupName;
    double X = 0;
    double Y = 0;
    double Width = 0;
    double Height = 0;
    std::vector<TLayoutElement> Elements;
};

struct TCustomAuditLayout
{
    std::vector<TGroupPanelLayout> Panels;
    double PanelWidth = 0;
    // The scrolled area: wider than the scroll box when the window is narrower than the layout
    // needs.
    double ContentWidth = 0;
    double ContentHeight = 0;
};

// Text measurement in the fonts the view shows.
class TLayoutMetrics
{
public:
    virtual ~TLayoutMetrics() = default;
    // Width of an option's text in the default label font.
    virtual double OptionTextWidth(const QString &text) const = 0;
    // Height of a question's text in the question font (bold, 20), word-wrapped at width.
    virtual double QuestionTextHeight(const QString &text, double width) const = 0;
    // Height of one line in the question font.
    virtual double QuestionLineHeight() const = 0;
};

// Measures with font metrics: the label font as given, the question font bold at 20 pixels.
class TFontLayoutMetrics : public TLayoutMetrics
{
public:
    explicit TFontLayoutMetrics(const QFont &labelFont);
    double OptionTextWidth(const QString &text) const override;
    double QuestionTextHeight(const QString &text, double width) const override;
    double QuestionLineHeight() const override;

private:
    QFont FLabelFont;
    QFont FQuestionFont;
};

namespace CustomAuditLayout {

inline constexpr double RowHeight = 30;
inline constexpr double PanelMargin = 5;
inline constexpr double GroupHeaderHeight = 33;
// Below this width the controls of a question no longer fit side by side (a drop-down would get
// a few units, or a negative width): each question stacks its controls under its text instead.
inline constexpr double SideBySideMinWidth = 840;
// Narrower still, the panels keep this width and the scroll box scrolls sideways.
inline constexpr double MinimumPanelWidth = 300;
// The width U of response kinds that have no controls: the comment box keeps its place.
inline constexpr double NoResponseWidth = -1000;
inline constexpr double QuestionLabelWidth = 225;
inline constexpr double MinimumCommentHeight = 90;

double RowY(int row);

// Lays out the options of a multiple-choice question, moving row R down as they wrap; returns
// the width U of the option grid, or NoResponseWidth without options.
double LayoutMultipleChoice(const TQuestionObj &question, double panelWidth, int &row,
                            const TLayoutMetrics &metrics, std::vector<TLayoutElement> &elements);

// Lays out one question at row R of a panel and moves R past it: the controls beside the question
// in a panel at least SideBySideMinWidth wide, under it in a narrower one.
void LayoutQuestion(const TQuestionObj &question, double panelWidth, int &row,
                    const TLayoutMetrics &metrics, std::vector<TLayoutElement> &elements);

// The panels of every group, in the order of the audit's sorted group list, for a scroll box of
// the given width.
TCustomAuditLayout LayoutCustomAudit(const TCustomAuditObj &audit, double scrollBoxWidth,
                                     const TLayoutMetrics &metrics);

} // namespace CustomAuditLayout
