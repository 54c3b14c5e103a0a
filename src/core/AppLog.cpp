#include "AppLog.h"

#include <QLocale>
#include <QMutexLocker>

using namespace Qt::StringLiterals;

void TLogList::Add(const QString &line)
{
    QMutexLocker lock(&FMutex);
    FLines.append(line);
}

void TLogList::Clear()
{
    QMutexLocker lock(&FMutex);
    FLines.clear();
}

QStringList TLogList::Lines() const
{
    QMutexLocker lock(&FMutex);
    // A list of its own, not one sharing the array of FLines: the copy is released on another
    // thread while Add may grow the array, and the container's share check is not ordered with
    // that release.
    QStringList copy;
    copy.reserve(FLines.size());
    for (const QString &line : FLines)
        copy.append(line);
    return copy;
}

QString TLogList::Text() const
{
    QMutexLocker lock(&FMutex);
    return FLines.join(u'\n');
}

qsizetype TLogList::Count() const
{
    QMutexLocker lock(&FMutex);
    return FLines.size();
}

QString LogStamp12(const QDateTime &dateTime)
{
    // The C locale keeps "AM"/"PM" in English whatever the user's settings.
    return QLocale::c().toString(dateTime, u"MM/dd/yyyy hh:mm:ss AP"_s);
}

QString LogStamp24(const QDateTime &dateTime)
{
    return QLocale::c().toString(dateTime, u"MM/dd/yyyy HH:mm:ss"_s);
}
