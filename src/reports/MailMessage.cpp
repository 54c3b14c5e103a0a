/*
 * Builds one plain-text mail as bytes ready to send. EncodeHeaderText passes a header value
 * through as it stands when it is short printable ASCII; otherwise it splits the UTF-8 bytes into
 * RFC 2047 encoded words, each on its own folded line. ComposeMail writes From, To, Subject, Date,
 * a fresh Message-ID, the MIME headers and a blank line, then the UTF-8 body in base64 wrapped at
 * 76 characters. Every line ends in CR LF.
 */
#include "MailMessage.h"

#include <QUuid>

using namespace Qt::StringLiterals;

namespace {
// RFC 5322 allows 998 characters on a line; a plain header stays well below that.
constexpr qsizetype MaxPlainHeaderText = 900;
// An encoded word may be 75 characters long: "=?UTF-8?B?" + base64 of up to 45 bytes + "?=".
constexpr qsizetype MaxEncodedWordBytes = 45;
// MIME limits a base64 line to 76 characters.
constexpr qsizetype Base64LineLength = 76;

// Empty text counts as plain. Any "=?" is refused because a reader could take it for the start of
// an encoded word. Any character below space or above tilde is refused too, CR and LF included.
bool isPlainHeaderText(const QString &text)
{
    if (text.size() > MaxPlainHeaderText || text.contains(u"=?"_s))
        return false;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

QByteArray encodedWord(const QByteArray &utf8)
{
    return "=?UTF-8?B?" + utf8.toBase64() + "?=";
}

QByteArray domainOf(const QString &address)
{
    const qsizetype at = address.lastIndexOf(u'@');
    const QString domain = at < 0 ? QString() : address.mid(at + 1);
    return isPlainHeaderText(domain) && !domain.isEmpty() ? domain.toLatin1() : "localhost";
}

QByteArray wrappedBase64(const QByteArray &bytes)
{
    const QByteArray encoded = bytes.toBase64();
    QByteArray wrapped;
    // The reservation is exact for whole lines. For 100 bytes, 136 base64 characters need two
    // lines, 76 + 60, and so 4 bytes of CR LF, which makes 140 = 136 + 1 * 2 + 2.
    wrapped.reserve(encoded.size() + encoded.size() / Base64LineLength * 2 + 2);
    for (qsizetype pos = 0; pos < encoded.size(); pos += Base64LineLength)
        wrapped += encoded.mid(pos, Base64LineLength) + "\r\n";
    return wrapped;
}
} // namespace

QByteArray EncodeHeaderText(const QString &text)
{
    if (isPlainHeaderText(text))
        return text.toLatin1();
    // Whole code points per word: a word may not end inside a UTF-8 sequence.
    QByteArray result;
    QByteArray word;
    // Every word after the first starts on a continuation line (CR LF and a space), so the header
    // stays one logical header.
    const auto flush = [&] {
        if (!result.isEmpty())
            result += "\r\n ";
        result += encodedWord(word);
        word.clear();
    };
    for (qsizetype pos = 0; pos < text.size();) {
        // A surrogate pair is converted as one unit so that its four UTF-8 bytes stay in one word.
        const qsizetype length = text[pos].isHighSurrogate() && pos + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = text.mid(pos, length).toUtf8();
        // 45 bytes encode to 60 base64 characters; with the 12-character frame that makes 72,
        // which fits within 75. For fifty 'é' (2 bytes each), words of 22, 22 and 6 characters
        // result.
        if (word.size() + bytes.size() > MaxEncodedWordBytes)
            flush();
        word += bytes;
        pos += length;
    }
    // Writes out the word still open after the loop.
    if (!word.isEmpty() || result.isEmpty())
        flush();
    return result;
}

QByteArray ComposeMail(const TMailMessage &mail)
{
    QByteArray message;
    // Every header value goes through EncodeHeaderText, so a line break inside From, To or Subject
    // is encoded rather than starting a header of its own.
    message += "From: " + EncodeHeaderText(mail.From) + "\r\n";
    message += "To: " + EncodeHeaderText(mail.To) + "\r\n";
    message += "Subject: " + EncodeHeaderText(mail.Subject) + "\r\n";
    message += "Date: " + mail.Date.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    // A new UUID is made on each call, so composing the same mail twice gives two different
    // Message-IDs.
    message += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' +
               domainOf(mail.From) + ">\r\n";
    message += "MIME-Version: 1.0\r\n";
    message += "Content-Type: text/plain; charset=UTF-8\r\n";
    message += "Content-Transfer-Encoding: base64\r\n";
    // The empty line separates the headers from the body.
    message += "\r\n";
    message += wrappedBase64(mail.Body.toUtf8());
    return message;
}
