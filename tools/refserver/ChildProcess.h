// A child process started with posix_spawn, its standard output read through a pipe.
//
// QProcess starts children with clone(), which the ThreadSanitizer runtime of clang 14 cannot
// follow (it aborts); posix_spawn it can. The tests run under ThreadSanitizer, so the reference
// server's helpers and tests start programs this way.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace RefServer {

class ChildProcess
{
public:
    ChildProcess() = default;
    ~ChildProcess(); // kills and reaps a child that still runs
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    // Starts program (looked up on PATH when it has no "/"). Its standard output comes through
    // ReadLine/ReadAll; its standard error too when mergeErrors, else it goes where ours goes.
    bool Start(const QString &program, const QStringList &arguments, bool mergeErrors,
               QString *error);
    // The next line of output without its line end; false at the end of the output or after the
    // timeout.
    bool ReadLine(QByteArray *line, int timeoutMSecs);
    // The output until the child closes it, or as much as came before the timeout.
    QByteArray ReadAll(int timeoutMSecs);
    // Asks the child to end (SIGTERM).
    void Terminate();
    // Ends the child at once (SIGKILL), as a crash or a power cut would.
    void Kill();
    // True, with the exit code, once the child has exited normally; false when it was ended by a
    // signal or still runs after the timeout.
    bool WaitForExit(int timeoutMSecs, int *exitCode);

private:
    // Reads what is available within the timeout; false at the end of the output or on timeout.
    bool readMore(int timeoutMSecs);

    pid_t FPid = -1;
    int FOutput = -1; // read end of the pipe
    bool FReaped = false;
    int FStatus = 0; // wait status, once reaped
    QByteArray FBuffer;
};

} // namespace RefServer
