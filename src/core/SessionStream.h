// The primitives of the binary session file over an in-memory byte buffer: little-endian 32-bit
// integers, booleans stored as integers, single bytes, IEEE 754 doubles and texts stored as a
// count of UTF-16 code units followed by the units. Writes append at the end; reads advance a
// position. A read beyond the end yields 0, false or the empty text and marks the stream as
// overrun, so that a loader can tell a truncated block from a complete one.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <utility>

class TSessionStream
{
public:
    TSessionStream() = default;
    explicit TSessionStream(QByteArray data) : FData(std::move(data)) {}

    const QByteArray &Data() const { return FData; }
    qsizetype Position() const { return FPosition; }
    qsizetype Remaining() const { return FData.size() - FPosition; }
    bool AtEnd() const { return Remaining() <= 0; }
    // True once a read has run past the end of the data.
    bool Overrun() const { return FOverrunAt >= 0; }
    // Where the first read that ran past the end began; -1 while none has.
    qsizetype OverrunAt() const { return FOverrunAt; }

    void WriteInteger(qint32 value);
    // 1 for true, 0 for false, as a 4-byte integer.
    void WriteBoolean(bool value);
    void WriteByte(quint8 value);
    void WriteDouble(double value);
    // The number of UTF-16 code units, then the units; any length is written whole.
    void WriteString(const QString &value);

    qint32 ReadInteger();
    // Only the integer 1 is true.
    bool ReadBoolean();
    quint8 ReadByte();
    double ReadDouble();
    // A count below 1 gives the empty text and consumes only the count. A count that fits in the
    // remaining data is read whole, whatever its size; one that does not is a read beyond the end.
    QString ReadString();

private:
    // The next `size` bytes, or nullptr (and the position moved to the end) when fewer remain.
    const uchar *take(qsizetype size);

    QByteArray FData;
    qsizetype FPosition = 0;
    qsizetype FOverrunAt = -1;
};
