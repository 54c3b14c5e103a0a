/*
 * Reads a configuration stored either as UTF-16 LE with the FF FE mark or as UTF-8, and builds the
 * download body from it: UTF-16 LE with a byte-order mark and CR LF line ends.
 */
#include "PublishedConfiguration.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace RefServer {

bool ReadConfigurationText(const QString &path, QString *text, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = u"Cannot read the configuration %1: %2"_s.arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    const bool utf16 = bytes.startsWith("\xFF\xFE");
    QStringDecoder decoder(utf16 ? QStringDecoder::Utf16LE : QStringDecoder::Utf8);
    const QString decoded = decoder.decode(bytes);
    if (decoder.hasError()) {
        *error =
            u"The configuration %1 is neither UTF-16 LE with a byte-order mark nor UTF-8."_s.arg(
                path);
        return false;
    }
    *text = decoded;
    return true;
}

QByteArray ConfigurationBody(const QString &text)
{
    QString normalised = text;
    // Example: "a\rb\r\nc\n" becomes "a\nb\nc\n" and then "a\r\nb\r\nc\r\n". Turning LF into CR LF
    // last keeps CR LF already in the text from doubling.
    normalised.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n').replace(u"\n"_s, u"\r\n"_s);
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder.encode(normalised);
}

} // namespace RefServer
