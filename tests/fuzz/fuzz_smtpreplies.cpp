// An SMTP session's traffic as a hostile or broken mail server could make it: the input is a run
// of chunks, each either a command the client sent or text the server sent, in pieces of any
// size. What the client learns stays consistent: LOGIN is offered only within an AUTH offer, and
// a reply to STARTTLS is one line with a code.
#include "FuzzCheck.h"
#include "SmtpReplies.h"

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Chunks end at each byte 0x01; a chunk whose first byte is odd went from the client.
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TSmtpReplies replies;
    for (const QByteArray &chunk : input.split('\x01')) {
        if (chunk.isEmpty())
            continue;
        const QByteArray text = chunk.mid(1);
        if (static_cast<unsigned char>(chunk[0]) % 2)
            replies.Sent(text);
        else
            replies.Received(text);
        FUZZ_CHECK(!replies.LoginOffered() || replies.AuthOffered());
        const QByteArray reply = replies.StartTlsReply();
        FUZZ_CHECK(reply.isEmpty() || (reply.size() >= 3 && !reply.contains('\n') &&
                                       (reply.size() == 3 || reply[3] == ' ')));
    }
    return 0;
}
