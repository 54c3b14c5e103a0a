/*
 * Runs a helper program as a child process started with posix_spawnp, with its standard output
 * sent to a file and its standard error either left alone or sent to the same file. FPid is the
 * only state: it is positive only while a started child has not yet been reaped, and each path
 * that reaps the child or fails to start it resets FPid to -1. Start comes first. After it,
 * WaitForExit or Kill ends the child, and the destructor calls Kill as well.
 */
#include "ChildProcess.h"

#include <QByteArray>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

using namespace Qt::StringLiterals;

namespace TestSupport {

ChildProcess::~ChildProcess()
{
    Kill();
}

bool ChildProcess::Start(const QString &program, const QStringList &arguments,
                         const QString &outputFile, ErrorOutput errorOutput, QString *error)
{
    // storage owns the encoded strings, so the pointers in argv stay valid until posix_spawnp
    // returns. argv ends with a null entry, as exec-style calls require.
    std::vector<QByteArray> storage{program.toLocal8Bit()};
    for (const QString &argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const QByteArray output = outputFile.toLocal8Bit();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // File actions run in the order they are added, so this dup2 copies the descriptor that the
    // open above has just put on standard output.
    if (errorOutput == ErrorOutput::ToOutputFile)
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // posix_spawnp returns an error number instead of setting errno, so strerror(result) below
    // describes the failure.
    const int result = posix_spawnp(&FPid, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        // Reset so that Running reports false and Kill does nothing after a failed start.
        FPid = -1;
        *error = program + u" could not be started: "_s + QString::fromLocal8Bit(strerror(result));
        return false;
    }
    return true;
}

bool ChildProcess::WaitForExit(int timeoutMs, int *exitCode)
{
    int status = 0;
    // qWaitFor keeps processing events while it polls. WNOHANG makes waitpid return 0 while the
    // child still runs, and return its pid once the child has ended and been reaped. With no
    // child, FPid <= 0 ends the wait at once.
    const bool ended = QTest::qWaitFor(
        [&] { return FPid <= 0 || waitpid(FPid, &status, WNOHANG) == FPid; }, timeoutMs);
    if (!ended)
        return false;
    const bool wasRunning = FPid > 0;
    FPid = -1;
    // FPid is cleared before this test because the child has already been reaped. A child killed
    // by a signal counts as not ending normally.
    if (!wasRunning || !WIFEXITED(status))
        return false;
    if (exitCode)
        *exitCode = WEXITSTATUS(status);
    return true;
}

void ChildProcess::Kill()
{
    if (FPid <= 0)
        return;
    kill(FPid, SIGKILL);
    // Retrying on EINTR makes sure the killed child is reaped and does not stay a zombie.
    while (waitpid(FPid, nullptr, 0) < 0 && errno == EINTR)
        continue;
    FPid = -1;
}

} // namespace TestSupport
