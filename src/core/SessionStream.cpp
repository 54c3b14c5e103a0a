/*
 * Writes append fixed-width little-endian encodings to the buffer, and reads decode them at the
 * position. Every read goes through take, the one place that checks the bounds and records the
 * first overrun.
 */
#include "SessionStream.h"

#include <QtEndian>

#include <bit>

void TSessionStream::WriteInteger(qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    FData.append(bytes, sizeof bytes);
}

void TSessionStream::WriteBoolean(bool value)
{
    WriteInteger(value ? 1 : 0);
}

void TSessionStream::WriteByte(quint8 value)
{
    FData.append(static_cast<char>(value));
}

void TSessionStream::WriteDouble(double value)
{
    char bytes[8];
    // The double's bits travel as a 64-bit integer, so their byte order is fixed the same way as
    // for integers.
    qToLittleEndian(std::bit_cast<quint64>(value), bytes);
    FData.append(bytes, sizeof bytes);
}

void TSessionStream::WriteString(const QString &value)
{
    const auto units = static_cast<qint32>(value.size());
    WriteInteger(units);
    const qsizetype start = FData.size();
    // The buffer grows once by two bytes per unit, and the units are then written in place.
    FData.resize(start + 2 * value.size());
    char *out = FData.data() + start;
    for (const QChar c : value) {
        qToLittleEndian(static_cast<quint16>(c.unicode()), out);
        out += 2;
    }
}

const uchar *TSessionStream::take(qsizetype size)
{
    if (size > Remaining()) {
        // Only the first overrun is kept. Moving the position to the end makes every later read
        // fail as well, so no read after it picks up bytes out of place.
        if (FOverrunAt < 0)
            FOverrunAt = FPosition;
        FPosition = FData.size();
        return nullptr;
    }
    const auto *data = reinterpret_cast<const uchar *>(FData.constData() + FPosition);
    FPosition += size;
    return data;
}

qint32 TSessionStream::ReadInteger()
{
    const uchar *data = take(4);
    return data ? qFromLittleEndian<qint32>(data) : 0;
}

bool TSessionStream::ReadBoolean()
{
    return ReadInteger() == 1;
}

quint8 TSessionStream::ReadByte()
{
    const uchar *data = take(1);
    return data ? *data : 0;
}

double TSessionStream::ReadDouble()
{
    const uchar *data = take(8);
    return data ? std::bit_cast<double>(qFromLittleEndian<quint64>(data)) : 0.0;
}

QString TSessionStream::ReadString()
{
    const qint32 units = ReadInteger();
    if (units < 1)
        return QString();
    const uchar *data = take(2 * static_cast<qsizetype>(units));
    if (!data)
        return QString();
    QString text(units, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qint32 i = 0; i < units; ++i)
        out[i] = qFromLittleEndian<quint16>(data + 2 * i);
    return text;
}
