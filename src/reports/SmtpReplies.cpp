#include "SmtpReplies.h"

#include <QList>

namespace {

// Appends data to the pending text and hands every complete line (without its line end) to the
// function; a part line waits for the rest.
template<typename Function>
void splitLines(QByteArray &pending, const QByteArray &data, Function &&line)
{
    pending.append(data);
    qsizetype start = 0;
    for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n', start)) {
        line(pending.mid(start, end - start).trimmed());
        start = end + 1;
    }
    pending.remove(0, start);
    // A server that never ends a line cannot make the client hold all it sends.
    constexpr qsizetype LongestLine = 4096;
    if (pending.size() > LongestLine)
        pending.clear();
}

} // namespace

void TSmtpReplies::Received(const QByteArray &data)
{
    splitLines(FPendingIn, data, [this](const QByteArray &line) { replyLine(line); });
}

void TSmtpReplies::Sent(const QByteArray &data)
{
    splitLines(FPendingOut, data, [this](const QByteArray &line) { commandLine(line); });
}

void TSmtpReplies::commandLine(const QByteArray &line)
{
    const qsizetype space = line.indexOf(' ');
    const QByteArray command = (space < 0 ? line : line.left(space)).toUpper();
    if (command == "EHLO") {
        // Each EHLO reply (before and after STARTTLS) states the offer anew.
        FAuthOffered = false;
        FLoginOffered = false;
    }
    FAwaitingStartTlsReply = command == "STARTTLS";
}

void TSmtpReplies::replyLine(const QByteArray &line)
{
    // "250-AUTH LOGIN PLAIN", "250 AUTH=LOGIN", "250-STARTTLS", "454 4.7.0 ..."
    if (line.size() < 3)
        return;
    const bool last = line.size() == 3 || line[3] == ' ';
    if (FAwaitingStartTlsReply && last) {
        FStartTlsReply = line;
        FAwaitingStartTlsReply = false;
        return;
    }
    if (!line.startsWith("250") || line.size() < 5)
        return;
    const QByteArray keyword = line.mid(4).toUpper();
    if (keyword.trimmed() == "STARTTLS") {
        FStartTlsOffered = true;
        return;
    }
    if (!keyword.startsWith("AUTH") ||
        (keyword.size() > 4 && keyword[4] != ' ' && keyword[4] != '='))
        return;
    FAuthOffered = true;
    const QList<QByteArray> mechanisms = keyword.mid(5).simplified().split(' ');
    if (mechanisms.contains("LOGIN"))
        FLoginOffered = true;
}
