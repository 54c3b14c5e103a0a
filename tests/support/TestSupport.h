// Helpers shared by the tests: a private home folder (so the documents folder and with it the
// data folder are the test's own), a fixed clock, and fixture paths.
#pragma once

#include "DateTimeFloat.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace TestSupport {

// Points HOME (and the XDG folders) at a new temporary folder for its lifetime.
class TempHome
{
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome &) = delete;
    TempHome &operator=(const TempHome &) = delete;

    QString Path() const { return FDir.path(); }
    // The program's data folder inside this home (created on first use).
    QString DataFolder() const;

private:
    QTemporaryDir FDir;
    QByteArray FOldHome;
    QByteArray FOldConfig;
};

// Replaces the program's clock for its lifetime; the time can be moved forward.
class FixedClock
{
public:
    explicit FixedClock(const QDateTime &start);
    ~FixedClock();
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;

    void Set(const QDateTime &now);
    void AdvanceMSecs(qint64 msecs);
    QDateTime Current() const;

private:
    std::shared_ptr<QDateTime> FNow;
};

// A file under tests/data.
QString DataFile(const QString &name);
// The text of a UTF-8 file under tests/data (such as the configuration "hospital.ini").
QString DataFileText(const QString &name);

// Writes bytes to a file, creating folders; false on failure.
bool WriteFile(const QString &path, const QByteArray &bytes);
QByteArray ReadFile(const QString &path);

// The configuration text encoded as the server sends it: UTF-16 LE with a byte-order mark.
QByteArray Utf16File(const QString &text);

// Installs the text as the configuration file of the current home.
bool InstallConfiguration(const QString &text);

} // namespace TestSupport
