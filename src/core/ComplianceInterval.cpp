/*
 * Computes the Wilson score interval of a share of passes and formats compliance counts with it.
 * WilsonInterval takes its critical value from a bisection quantile, and the two formatting
 * functions build their text on top of it. Fractions are rounded to whole percent.
 */
#include "ComplianceInterval.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// The standard normal quantile for a two-sided confidence, by bisection on erfc: exact to double
// precision in 60 steps and free of the tables of rational approximations.
double TwoSidedNormalQuantile(double confidence)
{
    // For 0.95 the tail is 0.05, and the bisection narrows z until the two-sided normal tail at z
    // matches it, about 1.96.
    const double tail = 1.0 - confidence;
    double low = 0.0;
    double high = 40.0;
    for (int step = 0; step < 200 && high - low > 1e-15; ++step) {
        const double mid = (low + high) / 2;
        // erfc falls as z grows, so a tail still above the target means z is too small and the
        // lower end moves up.
        if (std::erfc(mid / std::sqrt(2.0)) > tail)
            low = mid;
        else
            high = mid;
    }
    return (low + high) / 2;
}

QString WholePercent(double fraction)
{
    // Rounded to the nearest whole percent, so 0.75 gives "75".
    return QString::number(std::lround(fraction * 100));
}
} // namespace

std::optional<TProportionInterval> WilsonInterval(int passes, int opportunities, double confidence)
{
    // The negated comparisons also refuse a NaN confidence.
    if (opportunities <= 0 || passes < 0 || passes > opportunities || !(confidence > 0) ||
        !(confidence < 1))
        return std::nullopt;
    const double n = opportunities;
    const double p = passes / n;
    // For 6 of 8 at 0.95: p = 0.75, z ≈ 1.96, the denominator ≈ 1.48, the centre ≈ 0.669 and the
    // half width ≈ 0.260. The interval is about 0.409 to 0.928, shown as 41-93 %.
    const double z = TwoSidedNormalQuantile(confidence);
    const double z2 = z * z;
    const double denominator = 1 + z2 / n;
    const double centre = (p + z2 / (2 * n)) / denominator;
    const double half = z / denominator * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
    TProportionInterval interval;
    // At the edges the formula lands on 0 or 1 up to rounding; say so exactly.
    interval.Lower = passes == 0 ? 0.0 : std::max(0.0, centre - half);
    interval.Upper = passes == opportunities ? 1.0 : std::min(1.0, centre + half);
    return interval;
}

bool IsFewOpportunities(int opportunities)
{
    // 29 opportunities count as few, 30 do not.
    return opportunities < FewOpportunitiesThreshold;
}

QString FormatIntervalPercent(int passes, int opportunities, double confidence)
{
    const auto interval = WilsonInterval(passes, opportunities, confidence);
    if (!interval)
        return {};
    return WholePercent(interval->Lower) + u'-' + WholePercent(interval->Upper) + u" %"_s;
}

QString FormatComplianceWithInterval(int passes, int opportunities)
{
    const QString counts = QString::number(passes) + u" of "_s + QString::number(opportunities);
    // Without opportunities there is no share to show, only the counts.
    if (opportunities <= 0)
        return counts;
    return counts + u", "_s + WholePercent(double(passes) / opportunities) + u" % ("_s +
           FormatIntervalPercent(passes, opportunities) + u')';
}
