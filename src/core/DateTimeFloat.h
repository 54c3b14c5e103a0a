// Date-times as the files and the server carry them: a double counting days since 1899-12-30,
// the fraction being the local time of day. Durations are differences of such values.
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

using TDateTime = double;

inline constexpr double SecondsPerDay = 86400.0;

TDateTime DateTimeToFloat(const QDateTime &dateTime);
// An invalid QDateTime for a value outside the years 100 to 9999.
QDateTime FloatToDateTime(TDateTime value);
// The calendar day of a value, without the time zone work of a date-time (an invalid date for a
// value that is no number).
QDate FloatToDate(TDateTime value);

// The current local time. Tests replace the clock so that nothing needs to sleep.
QDateTime CurrentDateTime();
TDateTime Now();
void SetClockForTesting(std::function<QDateTime()> clock);

// Drops the milliseconds of a date-time value.
TDateTime DropMilliseconds(TDateTime value);

// General form with up to 15 significant digits and the regional decimal separator; 0 is "0".
QString FloatToText(double value);
// Reads a float written by FloatToText, accepting the regional separator or a point.
double TextToFloat(const QString &text, bool *ok = nullptr);
