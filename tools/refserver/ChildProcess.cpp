/*
 * Runs a child program through posix_spawnp with its standard output, and optionally its standard
 * error, sent into a pipe whose read end the parent keeps. Start sets the pid and the pipe.
 * ReadLine and ReadAll both fill one shared buffer through readMore, so bytes one call reads past
 * stay there for the next call. Terminate and Kill only send signals, while WaitForExit reaps the
 * child and keeps its wait status. No signal is sent once the child is reaped, and the destructor
 * kills and reaps only a child not yet reaped, so no zombie is left behind.
 */
#include "ChildProcess.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

extern char **environ;

using namespace Qt::StringLiterals;

namespace RefServer {

ChildProcess::~ChildProcess()
{
    // SIGKILL cannot be caught, so the blocking waitpid below returns once the child is gone.
    if (FPid > 0 && !FReaped) {
        ::kill(FPid, SIGKILL);
        int status = 0;
        ::waitpid(FPid, &status, 0);
    }
    if (FOutput >= 0)
        ::close(FOutput);
}

bool ChildProcess::Start(const QString &program, const QStringList &arguments, bool mergeErrors,
                         QString *error)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        *error = u"Cannot make a pipe: "_s + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, only the write end stays, as standard output (and standard error). Both
    // original descriptors are closed there, so the child holds no extra copy of the pipe.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    if (mergeErrors)
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

    // texts owns the encoded bytes that argv points into, so it must outlive the posix_spawnp
    // call.
    std::vector<QByteArray> texts{program.toLocal8Bit()};
    for (const QString &argument : arguments)
        texts.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    // posix_spawnp returns an error number instead of setting errno, hence strerror(result). The
    // parent closes its write end right after, so reads see the end of output once the child
    // closes its copy.
    const int result = ::posix_spawnp(&FPid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (result != 0) {
        ::close(pipeEnds[0]);
        // The pid is reset so that the destructor, the signals and WaitForExit all treat this as
        // no child.
        FPid = -1;
        *error =
            u"Cannot start %1: %2"_s.arg(program, QString::fromLocal8Bit(std::strerror(result)));
        return false;
    }
    FOutput = pipeEnds[0];
    return true;
}

bool ChildProcess::readMore(int timeoutMSecs)
{
    if (FOutput < 0)
        return false;
    pollfd ready{FOutput, POLLIN, 0};
    // A timeout and a poll error both give false without closing the pipe, so a later call can
    // still read.
    if (::poll(&ready, 1, timeoutMSecs) <= 0)
        return false;
    char chunk[4096];
    const ssize_t count = ::read(FOutput, chunk, sizeof chunk);
    // Zero bytes means the child closed its end. The pipe is closed and FOutput set to -1, so
    // every later readMore returns false at once.
    if (count <= 0) {
        ::close(FOutput);
        FOutput = -1;
        return false;
    }
    FBuffer.append(chunk, count);
    return true;
}

bool ChildProcess::ReadLine(QByteArray *line, int timeoutMSecs)
{
    const QDeadlineTimer deadline(timeoutMSecs);
    qsizetype end = FBuffer.indexOf('\n');
    // Bytes already buffered are searched first. A negative timeout makes the deadline endless, so
    // remainingTime() is -1 and poll waits without limit. A last line with no newline stays in
    // FBuffer for ReadAll.
    while (end < 0 && readMore(static_cast<int>(deadline.remainingTime())))
        end = FBuffer.indexOf('\n');
    if (end < 0)
        return false;
    *line = FBuffer.left(end);
    if (line->endsWith('\r'))
        line->chop(1);
    FBuffer.remove(0, end + 1);
    return true;
}

QByteArray ChildProcess::ReadAll(int timeoutMSecs)
{
    const QDeadlineTimer deadline(timeoutMSecs);
    while (readMore(static_cast<int>(deadline.remainingTime()))) {
    }
    return std::exchange(FBuffer, QByteArray());
}

void ChildProcess::Terminate()
{
    if (FPid > 0 && !FReaped)
        ::kill(FPid, SIGTERM);
}

void ChildProcess::Kill()
{
    if (FPid > 0 && !FReaped)
        ::kill(FPid, SIGKILL);
}

bool ChildProcess::WaitForExit(int timeoutMSecs, int *exitCode)
{
    if (FPid <= 0)
        return false;
    const QDeadlineTimer deadline(timeoutMSecs);
    while (!FReaped) {
        // Polls every 5 ms rather than blocking, so the timeout holds. An error other than EINTR
        // also ends the wait and marks the child reaped, so no signal goes to that pid afterwards.
        const pid_t done = ::waitpid(FPid, &FStatus, WNOHANG);
        if (done == FPid || (done < 0 && errno != EINTR)) {
            FReaped = true;
            break;
        }
        if (deadline.hasExpired())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A child ended by a signal gives false even though it is reaped; later calls return the
    // stored status at once.
    if (!WIFEXITED(FStatus))
        return false;
    *exitCode = WEXITSTATUS(FStatus);
    return true;
}

} // namespace RefServer
