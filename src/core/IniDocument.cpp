#include "IniDocument.h"

#include "AtomicFile.h"
#include "DateTimeFloat.h"

#include <QFile>
#include <QStringDecoder>

#include <array>

using namespace Qt::StringLiterals;

namespace {
// Windows-1252 differs from Latin-1 only in 0x80..0x9F; 0 marks the five unassigned codes.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString decodeUtf16LE(const QByteArray &bytes, qsizetype offset)
{
    // An odd trailing byte cannot be a code unit and is dropped.
    const qsizetype units = (bytes.size() - offset) / 2;
    QString text(units, Qt::Uninitialized);
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData() + offset);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < units; ++i)
        out[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    return text;
}

QString decodeEightBit(const QByteArray &bytes)
{
    qsizetype offset = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        offset = 3;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QByteArrayView view(bytes.constData() + offset, bytes.size() - offset);
    QString text = utf8.decode(view);
    if (!utf8.hasError())
        return text;
    return DecodeWindows1252(view.toByteArray());
}
} // namespace

QByteArray EncodeWindows1252(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out[i] = static_cast<char>(c);
            continue;
        }
        char mapped = '?';
        for (size_t k = 0; k < Cp1252High.size(); ++k) {
            if (Cp1252High[k] != 0 && Cp1252High[k] == c) {
                mapped = static_cast<char>(0x80 + k);
                break;
            }
        }
        out[i] = mapped;
    }
    return bytes;
}

QString DecodeWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<uchar>(bytes[i]);
        if (b >= 0x80 && b < 0xA0) {
            const char16_t mapped = Cp1252High[b - 0x80];
            out[i] = mapped != 0 ? mapped : static_cast<char16_t>(b);
        } else {
            out[i] = b;
        }
    }
    return text;
}

IniDocument IniDocument::FromBytes(const QByteArray &bytes, Encoding encoding)
{
    if (bytes.size() >= 2 && static_cast<uchar>(bytes[0]) == 0xFF &&
        static_cast<uchar>(bytes[1]) == 0xFE)
        return FromText(decodeUtf16LE(bytes, 2));
    if (encoding == Encoding::Utf16LE) {
        const bool looksUtf16 = bytes.size() >= 2 && bytes[1] == '\0';
        if (looksUtf16 || bytes.isEmpty())
            return FromText(decodeUtf16LE(bytes, 0));
        return FromText(decodeEightBit(bytes));
    }
    return FromText(DecodeWindows1252(bytes));
}

IniDocument IniDocument::FromText(QStringView text)
{
    IniDocument doc;
    Section *current = nullptr;
    bool skipping = false; // inside a repeated section, whose lines do not count
    qsizetype pos = 0;
    const qsizetype size = text.size();
    while (pos <= size) {
        qsizetype end = pos;
        while (end < size && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        const QStringView line = text.mid(pos, end - pos).trimmed();
        if (end < size && text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n')
            ++end;
        pos = end + 1;

        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = line.mid(1, line.size() - 2).trimmed().toString();
            const QString lower = name.toLower();
            if (doc.FSectionIndex.contains(lower)) {
                skipping = true;
                current = nullptr;
                continue;
            }
            skipping = false;
            doc.FSectionIndex.insert(lower, static_cast<qsizetype>(doc.FSections.size()));
            doc.FSections.push_back(Section{name, {}, {}});
            current = &doc.FSections.back();
            continue;
        }
        if (skipping || !current)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        Entry entry{line.left(eq).trimmed().toString(), line.mid(eq + 1).trimmed().toString()};
        const QString lowerKey = entry.Key.toLower();
        if (!current->KeyIndex.contains(lowerKey))
            current->KeyIndex.insert(lowerKey, static_cast<qsizetype>(current->Entries.size()));
        current->Entries.push_back(std::move(entry));
    }
    return doc;
}

IniDocument IniDocument::Load(const QString &path, Encoding encoding, QString *error)
{
    QFile file(path);
    if (!file.exists())
        return IniDocument();
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return IniDocument();
    }
    return FromBytes(file.readAll(), encoding);
}

QString IniDocument::ToText() const
{
    QString text;
    for (const Section &section : FSections) {
        text += u'[' + section.Name + u"]\r\n";
        for (const Entry &entry : section.Entries)
            text += entry.Key + u'=' + entry.Value + u"\r\n";
        text += u"\r\n";
    }
    return text;
}

QByteArray IniDocument::ToBytes(Encoding encoding) const
{
    const QString text = ToText();
    if (encoding == Encoding::Windows1252)
        return EncodeWindows1252(text);
    QByteArray bytes;
    bytes.reserve(2 + text.size() * 2);
    bytes.append("\xFF\xFE", 2);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        bytes.append(static_cast<char>(u & 0xFF));
        bytes.append(static_cast<char>(u >> 8));
    }
    return bytes;
}

bool IniDocument::Save(const QString &path, Encoding encoding, QString *error) const
{
    return WriteFileAtomically(path, ToBytes(encoding), error);
}

const IniDocument::Section *IniDocument::findSection(const QString &name) const
{
    const auto it = FSectionIndex.constFind(name.toLower());
    return it == FSectionIndex.cend() ? nullptr : &FSections[static_cast<size_t>(*it)];
}

IniDocument::Section &IniDocument::sectionForWrite(const QString &name)
{
    const QString lower = name.toLower();
    const auto it = FSectionIndex.constFind(lower);
    if (it != FSectionIndex.cend())
        return FSections[static_cast<size_t>(*it)];
    FSectionIndex.insert(lower, static_cast<qsizetype>(FSections.size()));
    FSections.push_back(Section{name, {}, {}});
    return FSections.back();
}

void IniDocument::reindex(Section &section)
{
    section.KeyIndex.clear();
    for (size_t i = 0; i < section.Entries.size(); ++i) {
        const QString lower = section.Entries[i].Key.toLower();
        if (!section.KeyIndex.contains(lower))
            section.KeyIndex.insert(lower, static_cast<qsizetype>(i));
    }
}

QStringList IniDocument::Sections() const
{
    QStringList names;
    names.reserve(static_cast<qsizetype>(FSections.size()));
    for (const Section &section : FSections)
        names << section.Name;
    return names;
}

bool IniDocument::HasSection(const QString &section) const
{
    return findSection(section) != nullptr;
}

QStringList IniDocument::Keys(const QString &section) const
{
    QStringList keys;
    if (const Section *s = findSection(section)) {
        keys.reserve(static_cast<qsizetype>(s->Entries.size()));
        for (const Entry &entry : s->Entries)
            keys << entry.Key;
    }
    return keys;
}

QList<IniDocument::Entry> IniDocument::Entries(const QString &section) const
{
    QList<Entry> entries;
    if (const Section *s = findSection(section))
        entries = QList<Entry>(s->Entries.begin(), s->Entries.end());
    return entries;
}

qsizetype IniDocument::KeyCount(const QString &section) const
{
    const Section *s = findSection(section);
    return s ? static_cast<qsizetype>(s->Entries.size()) : 0;
}

bool IniDocument::HasKey(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    return s && s->KeyIndex.contains(key.toLower());
}

QString IniDocument::ReadString(const QString &section, const QString &key,
                                const QString &defaultValue) const
{
    const Section *s = findSection(section);
    if (!s)
        return defaultValue;
    const auto it = s->KeyIndex.constFind(key.toLower());
    return it == s->KeyIndex.cend() ? defaultValue : s->Entries[static_cast<size_t>(*it)].Value;
}

qint32 IniDocument::ReadInteger(const QString &section, const QString &key,
                                qint32 defaultValue) const
{
    const QString text = ReadString(section, key);
    bool ok = false;
    const qint32 value = text.toInt(&ok);
    return ok ? value : defaultValue;
}

bool IniDocument::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double IniDocument::ReadFloat(const QString &section, const QString &key, double defaultValue) const
{
    bool ok = false;
    const double value = TextToFloat(ReadString(section, key), &ok);
    return ok ? value : defaultValue;
}

namespace {
// A line break inside a name or a value would start a new line, and with it a new key or
// section, when the file is read back: typed texts could rewrite other settings.
QString singleLine(const QString &text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString line = text;
    line.replace(u"\r\n"_s, u" "_s).replace(u'\r', u' ').replace(u'\n', u' ');
    return line;
}

QString safeKey(const QString &key)
{
    // The first "=" ends the name when the line is read back.
    QString name = singleLine(key);
    name.replace(u'=', u' ');
    return name;
}
} // namespace

void IniDocument::WriteString(const QString &section, const QString &keyText,
                              const QString &valueText)
{
    Section &s = sectionForWrite(singleLine(section).remove(u']'));
    const QString key = safeKey(keyText);
    const QString value = singleLine(valueText);
    const QString lower = key.toLower();
    const auto it = s.KeyIndex.constFind(lower);
    if (it != s.KeyIndex.cend()) {
        s.Entries[static_cast<size_t>(*it)].Value = value;
        return;
    }
    s.KeyIndex.insert(lower, static_cast<qsizetype>(s.Entries.size()));
    s.Entries.push_back(Entry{key, value});
}

void IniDocument::WriteInteger(const QString &section, const QString &key, qint32 value)
{
    WriteString(section, key, QString::number(value));
}

void IniDocument::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? u"1"_s : u"0"_s);
}

void IniDocument::WriteFloat(const QString &section, const QString &key, double value)
{
    WriteString(section, key, FloatToText(value));
}

void IniDocument::DeleteKey(const QString &section, const QString &key)
{
    const auto sit = FSectionIndex.constFind(section.toLower());
    if (sit == FSectionIndex.cend())
        return;
    Section &s = FSections[static_cast<size_t>(*sit)];
    const auto it = s.KeyIndex.constFind(key.toLower());
    if (it == s.KeyIndex.cend())
        return;
    s.Entries.erase(s.Entries.begin() + *it);
    reindex(s);
}

void IniDocument::EraseSection(const QString &section)
{
    const auto sit = FSectionIndex.constFind(section.toLower());
    if (sit == FSectionIndex.cend())
        return;
    FSections.erase(FSections.begin() + *sit);
    FSectionIndex.clear();
    for (size_t i = 0; i < FSections.size(); ++i)
        FSectionIndex.insert(FSections[i].Name.toLower(), static_cast<qsizetype>(i));
}

void IniDocument::Clear()
{
    FSections.clear();
    FSectionIndex.clear();
}
