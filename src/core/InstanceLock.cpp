#include "InstanceLock.h"

#include "Constants.h"

using namespace Qt::StringLiterals;

TInstanceLock::TInstanceLock() : FLock(Path())
{
    // A lock is never stale by its age (a program runs for days); only when the program that
    // holds it no longer runs.
    FLock.setStaleLockTime(0);
}

bool TInstanceLock::TryLock()
{
    if (FLock.isLocked() || FLock.tryLock(0))
        return true;
    // A lock file that cannot be made at all (a folder that cannot be written) is no other
    // program: the start goes on and meets the same failure in its own files, which say so.
    return FLock.error() != QLockFile::LockFailedError;
}

QString TInstanceLock::Path()
{
    return DataFilePath(GetVariable(2) + u".lock"_s);
}
