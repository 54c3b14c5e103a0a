// A child process started with posix_spawn. QProcess on Linux starts children with a raw clone()
// that ThreadSanitizer cannot follow (it aborts the test), so tests that run under it and need a
// helper program (a server on loopback, openssl) start it with this class instead.
#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace TestSupport {

class ChildProcess
{
public:
    ChildProcess() = default;
    // Kills the process if it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    enum class ErrorOutput { Inherited, ToOutputFile };

    // Starts the program (looked up on PATH when the name has no "/") with the arguments; its
    // standard output goes to outputFile (created or truncated), its standard error stays the
    // test's or goes to that file too. False and *error when it could not be started.
    bool Start(const QString &program, const QStringList &arguments, const QString &outputFile,
               ErrorOutput errorOutput, QString *error);
    // Waits at most timeoutMs for the process to end; true and its exit code when it ended
    // normally.
    bool WaitForExit(int timeoutMs, int *exitCode = nullptr);
    // Kills the process and reaps it.
    void Kill();
    bool Running() const { return FPid > 0; }

private:
    pid_t FPid = -1;
};

} // namespace TestSupport
