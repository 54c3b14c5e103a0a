// INI documents as files: reading (the configuration file's text straight into the document, or
// only some of its sections, a block at a time) and writing (atomically).
#include "IniDocument.h"

#include "AtomicFile.h"

#include <QFile>
#include <QSysInfo>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {
constexpr bool LittleEndianHost = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
// Code units read at a time when only some sections are wanted.
constexpr qsizetype BlockUnits = 64 * 1024;

// After the byte-order mark of UTF-16 LE: on a little-endian host the bytes are the code units.
bool skipUtf16Mark(QFile &file)
{
    char mark[2];
    if (file.peek(mark, 2) != 2 || static_cast<uchar>(mark[0]) != 0xFF ||
        static_cast<uchar>(mark[1]) != 0xFE)
        return false;
    return file.skip(2) == 2;
}

// The rest of the file as text, read into the string's own memory: no copy of a large file is
// held beside it. An odd trailing byte cannot be a code unit and is dropped.
QString readUtf16(QFile &file)
{
    const qint64 units = qMax<qint64>(0, (file.size() - file.pos()) / 2);
    QString text(static_cast<qsizetype>(units), Qt::Uninitialized);
    const qint64 read = file.read(reinterpret_cast<char *>(text.data()), units * 2);
    text.truncate(static_cast<qsizetype>(qMax<qint64>(0, read) / 2));
    return text;
}
} // namespace

IniDocument IniDocument::Load(const QString &path, Encoding encoding, QString *error,
                              const QStringList &onlySections)
{
    QFile file(path);
    if (!file.exists())
        return IniDocument();
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return IniDocument();
    }
    if (LittleEndianHost && encoding == Encoding::Utf16LE && skipUtf16Mark(file)) {
        if (onlySections.isEmpty())
            return parse(readUtf16(file), {});
        return parse(wantedLines(file, onlySections), onlySections);
    }
    return FromBytes(file.readAll(), encoding, onlySections);
}

QString IniDocument::wantedLines(QFile &file, const QStringList &onlySections)
{
    QString kept;
    bool keeping = false; // inside a section asked for
    const auto take = [&](QStringView line) {
        line = line.trimmed();
        if (line.isEmpty() || line.front() == u';')
            return;
        if (line.front() == u'[' && line.back() == u']')
            keeping = isWanted(onlySections, line.mid(1, line.size() - 2).trimmed());
        if (keeping)
            kept += line + u"\r\n";
    };

    // The unfinished line of the last block, then the next block.
    QString text;
    bool atEnd = false;
    while (!atEnd) {
        const qsizetype carried = text.size();
        text.resize(carried + BlockUnits);
        const qint64 read =
            file.read(reinterpret_cast<char *>(text.data() + carried), BlockUnits * 2);
        text.truncate(carried + static_cast<qsizetype>(qMax<qint64>(0, read) / 2));
        atEnd = read < BlockUnits * 2;

        const char16_t *data = QStringView(text).utf16();
        const qsizetype size = text.size();
        qsizetype pos = 0;
        while (pos <= size) {
            qsizetype end = pos;
            while (end < size && data[end] != u'\n' && data[end] != u'\r')
                ++end;
            // A line that the next block may continue, or a CR that an LF may follow.
            if (!atEnd && (end == size || (end == size - 1 && data[end] == u'\r')))
                break;
            take(QStringView(text).mid(pos, end - pos));
            if (end < size && data[end] == u'\r' && end + 1 < size && data[end + 1] == u'\n')
                ++end;
            pos = end + 1;
        }
        text.remove(0, qMin(pos, size));
    }
    return kept;
}

QByteArray IniDocument::ToBytes(Encoding encoding) const
{
    if (encoding == Encoding::Windows1252)
        return EncodeWindows1252(ToText());
    QByteArray bytes(2 + textLength() * 2, Qt::Uninitialized);
    char *out = bytes.data();
    *out++ = '\xFF';
    *out++ = '\xFE';
    // Written straight into the bytes, without the text as a whole beside them.
    const auto put = [&out](QStringView text) {
        if (text.isEmpty())
            return; // an empty value may have no storage at all
        if constexpr (LittleEndianHost) {
            std::memcpy(out, text.utf16(), static_cast<size_t>(text.size()) * 2);
            out += text.size() * 2;
            return;
        }
        for (const QChar c : text) {
            *out++ = static_cast<char>(c.unicode() & 0xFF);
            *out++ = static_cast<char>(c.unicode() >> 8);
        }
    };
    for (const Section &section : FSections) {
        put(u"[");
        put(section.Name);
        put(u"]\r\n");
        for (const Line &line : section.Lines) {
            put(line.Key);
            put(u"=");
            put(line.Value);
            put(u"\r\n");
        }
        put(u"\r\n");
    }
    return bytes;
}

bool IniDocument::Save(const QString &path, Encoding encoding, QString *error) const
{
    if (LittleEndianHost && FCompact && encoding == Encoding::Utf16LE) {
        const QByteArrayView text(reinterpret_cast<const char *>(FText.utf16()), FText.size() * 2);
        return WriteFileAtomically(path, {QByteArrayView("\xFF\xFE", 2), text}, error);
    }
    return WriteFileAtomically(path, ToBytes(encoding), error);
}
