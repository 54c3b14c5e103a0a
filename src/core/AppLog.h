// The application log: an in-memory list of lines for one run, shared between the UI thread,
// the sync task and the log mail. Every access is serialised, so no line is lost or torn.
#pragma once

#include <QDateTime>
#include <QMutex>
#include <QStringList>

class TLogList
{
public:
    void Add(const QString &line);
    void Clear();
    QStringList Lines() const;
    // All lines joined with line feeds.
    QString Text() const;
    qsizetype Count() const;
    bool IsEmpty() const { return Count() == 0; }

private:
    mutable QMutex FMutex;
    QStringList FLines;
};

// "mm/dd/yyyy hh:mm:ss AM/PM": the stamp of the main window's lines.
QString LogStamp12(const QDateTime &dateTime);
// "mm/dd/yyyy hh:mm:ss" on the 24-hour clock: the stamp of the sync worker's lines.
QString LogStamp24(const QDateTime &dateTime);
