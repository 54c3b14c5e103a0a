// One program per data folder: a lock file in the data folder, held for the program's run. Two
// copies on one data folder would each rewrite the configuration file from what they last read
// and lose each other's index entries. The lock of a program that was killed is taken over.
#pragma once

#include <QLockFile>
#include <QString>

class TInstanceLock
{
public:
    TInstanceLock();
    TInstanceLock(const TInstanceLock &) = delete;
    TInstanceLock &operator=(const TInstanceLock &) = delete;

    // False while another program holds the data folder; true when this one now holds it (or the
    // lock file cannot be made at all).
    bool TryLock();
    bool IsLocked() const { return FLock.isLocked(); }

    // "oxlet.lock" in the data folder.
    static QString Path();

private:
    QLockFile FLock;
};

// What a second start says before it ends.
inline constexpr char16_t AlreadyRunningText[] = u"oxlet is already running.";
