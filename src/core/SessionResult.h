// The result of one session as the auditor reads it out to the staff right after it: compliance
// overall, per moment and per provider type with its 95 % interval and the mark of figures that
// rest on few opportunities, and how long the timed hand actions took.
#pragma once

#include <QList>
#include <QString>

class TAuditObj;

// A hand action that lasted at least this long reached the recommended duration.
inline constexpr double HandActionTargetSeconds = 20;

struct TResultFigure
{
    // "Overall", a moment's abbreviation, or a provider type's name.
    QString Name;
    // A moment's full name from the configuration; empty for the others.
    QString Detail;
    qint32 Pass = 0;
    qint32 Opportunities = 0;
    // "6 of 8, 75 % (41-93 %)".
    QString Text;
    // Fewer opportunities than a figure needs to be read on its own.
    bool Few = false;

    friend bool operator==(const TResultFigure &, const TResultFigure &) = default;
};

struct THandActionTimes
{
    // Hand actions whose timer was started and stopped.
    qint32 Timed = 0;
    double MedianSeconds = 0;
    // Timed actions that lasted HandActionTargetSeconds or longer.
    qint32 ReachedTarget = 0;

    friend bool operator==(const THandActionTimes &, const THandActionTimes &) = default;
};

struct TSessionResult
{
    TResultFigure Overall;
    // Moments 1 to 5 that had opportunities, in order.
    QList<TResultFigure> Moments;
    // Provider types that had opportunities, in the order of the configuration.
    QList<TResultFigure> Providers;
    THandActionTimes HandActions;
};

TSessionResult BuildSessionResult(const TAuditObj &audit);

// The name of the provider type at that position of the type list: "No provider type" for the
// list's first entry, which stands for none chosen ("Select an HCP ..."); empty for a position
// outside the list.
QString ProviderTypeName(const TAuditObj &audit, qint32 position);

// The median of the durations, 0 for none.
double MedianSeconds(QList<double> seconds);
// "19.5 s", "20 s": seconds with at most one decimal.
QString SecondsText(double seconds);
// "4 timed, median 19.5 s, 2 of 4 reached 20 s"; "No hand action was timed." for none.
QString HandActionText(const THandActionTimes &times);

// The mark of a figure that rests on few opportunities, in words.
inline constexpr char16_t FewOpportunitiesMark[] = u"few opportunities";
// What the mark means.
QString FewOpportunitiesNote();
