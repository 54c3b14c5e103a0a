/*
 * Converts between date-times and a day count held in a double, where the whole part counts days
 * from Epoch and the fraction is the local time of day: 1.5 is the day after Epoch at 12:00. The
 * current time can be replaced through SetClockForTesting, and both Now and CurrentDateTime go
 * through it. FloatToText and TextToFloat write and read numbers with the system locale's decimal
 * point.
 */
#include "DateTimeFloat.h"

#include <QLocale>
#include <QMutex>
#include <QMutexLocker>

#include <cmath>

namespace {
const QDate Epoch(1899, 12, 30);
constexpr double MsecsPerDay = 86400000.0;

QMutex &clockMutex()
{
    static QMutex mutex;
    return mutex;
}

std::function<QDateTime()> &clockFunction()
{
    static std::function<QDateTime()> clock;
    return clock;
}
} // namespace

TDateTime DateTimeToFloat(const QDateTime &dateTime)
{
    // Converted to local time first, so the number holds the local wall-clock time whatever zone
    // the input carries.
    const QDateTime local = dateTime.toLocalTime();
    const double days = static_cast<double>(Epoch.daysTo(local.date()));
    return days + local.time().msecsSinceStartOfDay() / MsecsPerDay;
}

QDateTime FloatToDateTime(TDateTime value)
{
    // Only the years 100 to 9999 are date-times; anything else (NaN included) is none.
    if (!std::isfinite(value) || value < -657434.0 || value >= 2958466.0)
        return QDateTime();
    // floor puts -0.25 on day -1 with fraction 0.75, that is 18:00 of the day before Epoch.
    const double days = std::floor(value);
    // Rounding can reach a whole day: a fraction of 0.9999999999 gives 86400000 ms, which the
    // division below moves to 0:00 of the next day.
    const qint64 msecs = std::llround((value - days) * MsecsPerDay);
    const qint64 msecsPerDay = static_cast<qint64>(MsecsPerDay);
    // The calendar day and the wall-clock time, not elapsed time since midnight: a day with a
    // daylight-saving change keeps its times.
    return QDateTime(Epoch.addDays(static_cast<qint64>(days) + msecs / msecsPerDay),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs % msecsPerDay)));
}

QDate FloatToDate(TDateTime value)
{
    // The bound keeps the day count within what addDays takes; the fraction is cut off, not
    // rounded as in FloatToDateTime.
    if (!std::isfinite(value) || std::abs(value) > 1e9)
        return QDate();
    return Epoch.addDays(static_cast<qint64>(std::floor(value)));
}

QDateTime CurrentDateTime()
{
    {
        QMutexLocker lock(&clockMutex());
        // The test clock is called while the mutex is held, so a concurrent SetClockForTesting
        // cannot swap it out during the call.
        if (clockFunction())
            return clockFunction()();
    }
    return QDateTime::currentDateTime();
}

TDateTime Now()
{
    return DateTimeToFloat(CurrentDateTime());
}

void SetClockForTesting(std::function<QDateTime()> clock)
{
    QMutexLocker lock(&clockMutex());
    clockFunction() = std::move(clock);
}

TDateTime DropMilliseconds(TDateTime value)
{
    const QDateTime dateTime = FloatToDateTime(value);
    if (!dateTime.isValid())
        return value;
    const QTime time = dateTime.time();
    return DateTimeToFloat(
        QDateTime(dateTime.date(), QTime(time.hour(), time.minute(), time.second())));
}

QString FloatToText(double value)
{
    // Both 0 and -0 give "0".
    if (value == 0)
        return QStringLiteral("0");
    // 15 significant digits; 'g' switches to exponent form for very large or very small values.
    QString text = QString::number(value, 'g', 15);
    const QString separator = QLocale::system().decimalPoint();
    if (separator != u".")
        text.replace(u'.', separator);
    return text;
}

double TextToFloat(const QString &text, bool *ok)
{
    QString normalized = text.trimmed();
    const QString separator = QLocale::system().decimalPoint();
    if (separator != u".")
        normalized.replace(separator, QStringLiteral("."));
    return normalized.toDouble(ok);
}
