// How sure a compliance figure is: the Wilson score interval of a share of passes, and the mark
// for figures that rest on too few opportunities to be read on their own.
#pragma once

#include <QString>

#include <optional>

// Bounds of a share, as fractions from 0 to 1.
struct TProportionInterval
{
    double Lower = 0;
    double Upper = 0;
};

// Below this many opportunities a figure is marked as resting on few observations.
inline constexpr int FewOpportunitiesThreshold = 30;

// The Wilson score interval of passes out of opportunities at the given confidence (0.95 for
// 95 %). None for 0 opportunities or passes outside 0..opportunities. At 0 passes the lower
// bound is exactly 0, at all passes the upper bound is exactly 1.
std::optional<TProportionInterval> WilsonInterval(int passes, int opportunities,
                                                  double confidence = 0.95);

bool IsFewOpportunities(int opportunities);

// The interval in whole percent, "41-93 %"; empty when there is none.
QString FormatIntervalPercent(int passes, int opportunities, double confidence = 0.95);

// "6 of 8, 75 % (41-93 %)"; "0 of 0" when nothing was observed.
QString FormatComplianceWithInterval(int passes, int opportunities);
