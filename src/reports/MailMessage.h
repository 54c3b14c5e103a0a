// A plain-text Internet mail (RFC 5322 with MIME). The body travels as UTF-8 in base64, so any
// text, character or line length reaches the mailbox unchanged whatever the servers on the way do.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

struct TMailMessage
{
    QString From;
    QString To;
    QString Subject;
    // Lines separated by CR LF.
    QString Body;
    QDateTime Date;
};

// The whole message, headers and body, with CR LF line ends, ready for the DATA phase.
QByteArray ComposeMail(const TMailMessage &mail);

// A header value: as it stands when it is short printable ASCII, otherwise RFC 2047 encoded words
// folded onto continuation lines, so that no text (line breaks included) can add a header.
QByteArray EncodeHeaderText(const QString &text);
