// The device status query with values as a device could hold them (a device name, a user name
// from the sign-in page, any text): the URL it makes is percent-encoded so that every byte is
// printable ASCII with nothing a server could take for the end of the address, and decoding it
// gives back exactly what was encoded.
#include "FuzzCheck.h"
#include "StatusQuery.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>

#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The input's parts, at each zero byte: device, user name, then two numbers.
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> parts = input.split('\0');
    TStatusValues values;
    values.Device = QString::fromUtf8(parts.value(0));
    values.UserName = QString::fromUtf8(parts.value(1));
    values.Audits = parts.value(2).toInt();
    values.LastAuditor = parts.value(3).toInt();
    values.Position.Latitude = parts.value(4).toDouble();

    const QString address = u"https://veltrane.hospital.example/nubostate.htm?"_s;
    const QString query = BuildStatusQuery(values);
    FUZZ_CHECK(query.startsWith(u"time="_s));
    FUZZ_CHECK(query.contains(u"&username="_s + values.UserName + u"&machinename="_s));
    const QString url = EncodeURL(address + query);
    const QByteArray bytes = url.toLatin1();
    FUZZ_CHECK(QString::fromLatin1(bytes) == url);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        FUZZ_CHECK(c >= 0x21 && c <= 0x7E);
        FUZZ_CHECK(c != '"' && c != '#' && c != '\'' && c != '<' && c != '>');
        if (c == '%')
            FUZZ_CHECK(i + 2 < bytes.size() && isHex(bytes[i + 1]) && isHex(bytes[i + 2]));
    }
    FUZZ_CHECK(QByteArray::fromPercentEncoding(bytes) == (address + query).toUtf8());
    return 0;
}
