#include "IniDocument.h"

#include "DateTimeFloat.h"

#include <QFile>
#include <QStringDecoder>
#include <QSysInfo>

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <optional>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

using namespace Qt::StringLiterals;

namespace {
// Windows-1252 differs from Latin-1 only in 0x80..0x9F; 0 marks the five unassigned codes.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

enum class ByteOrder { Little, Big };

QString decodeUtf16(const QByteArray &bytes, qsizetype offset, ByteOrder order)
{
    // An odd trailing byte cannot be a code unit and is dropped.
    const qsizetype units = qMax<qsizetype>(0, (bytes.size() - offset) / 2);
    QString text(units, Qt::Uninitialized);
    constexpr ByteOrder host =
        QSysInfo::ByteOrder == QSysInfo::LittleEndian ? ByteOrder::Little : ByteOrder::Big;
    if (order == host) {
        std::memcpy(text.data(), bytes.constData() + offset, static_cast<size_t>(units) * 2);
        return text;
    }
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData() + offset);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    const int low = order == ByteOrder::Little ? 0 : 1;
    for (qsizetype i = 0; i < units; ++i)
        out[i] = static_cast<char16_t>(data[2 * i + low] | (data[2 * i + 1 - low] << 8));
    return text;
}

// UTF-16 without a byte-order mark shows itself by its zero bytes: the high bytes of the ASCII
// characters every INI text is made of (brackets, "=", line ends, names). They sit at odd offsets
// in little-endian text and at even ones in big-endian text; 8-bit and UTF-8 text has none. A
// stray zero or two does not make text UTF-16: the zeros must be at least a quarter of the pairs
// looked at, and four times as many on one side as on the other.
std::optional<ByteOrder> utf16ByZeroBytes(const QByteArray &bytes)
{
    constexpr qsizetype Sample = 64 * 1024;
    const qsizetype size = qMin(bytes.size(), Sample);
    qsizetype even = 0;
    qsizetype odd = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (bytes[i] == '\0')
            ++((i % 2 == 0) ? even : odd);
    }
    const qsizetype pairs = qMax<qsizetype>(1, size / 2);
    const auto dominates = [pairs](qsizetype zeros, qsizetype others) {
        return zeros * 4 >= pairs && zeros > 4 * others;
    };
    if (dominates(odd, even))
        return ByteOrder::Little;
    if (dominates(even, odd))
        return ByteOrder::Big;
    return std::nullopt;
}

char16_t foldAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

// FNV-1a over the code units of a name in lower case (ASCII letters folded on the way).
constexpr size_t FnvOffset = 14695981039346656037ULL;
constexpr size_t FnvPrime = 1099511628211ULL;

size_t hashLowerCase(QStringView lower)
{
    size_t hash = FnvOffset;
    for (const QChar c : lower)
        hash = (hash ^ foldAscii(c.unicode())) * FnvPrime;
    return hash;
}

bool isAscii(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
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
// Blanks around names and values are rare: a name that starts and ends with a printable ASCII
// character needs no library call.
QStringView trimmedName(QStringView text)
{
    const auto printable = [](QChar c) {
        return c.unicode() > u' ' && c.unicode() < 0x7F;
    };
    if (text.isEmpty() || (printable(text.front()) && printable(text.back())))
        return text;
    return text.trimmed();
}

// The end of the line starting at pos (its CR or LF, or the end of the text), and in *equals the
// first "=" before it (-1 when there is none). Eight code units are looked at a time where the
// processor can.
qsizetype scanLine(const char16_t *data, qsizetype pos, qsizetype size, qsizetype *equals)
{
    qsizetype found = -1;
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi16('\r');
    const __m128i lf = _mm_set1_epi16('\n');
    const __m128i eq = _mm_set1_epi16('=');
    for (; pos + 8 <= size; pos += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + pos));
        const int ends =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chunk, cr), _mm_cmpeq_epi16(chunk, lf)));
        const int signs = found < 0 ? _mm_movemask_epi8(_mm_cmpeq_epi16(chunk, eq)) : 0;
        // Two mask bits per code unit; the lowest set bit is the first match.
        const int end = ends ? __builtin_ctz(static_cast<unsigned>(ends)) / 2 : 8;
        if (signs) {
            const int sign = __builtin_ctz(static_cast<unsigned>(signs)) / 2;
            if (sign < end)
                found = pos + sign;
        }
        if (ends) {
            *equals = found;
            return pos + end;
        }
    }
#endif
    for (; pos < size; ++pos) {
        const char16_t c = data[pos];
        if (c == u'\n' || c == u'\r')
            break;
        if (c == u'=' && found < 0)
            found = pos;
    }
    *equals = found;
    return pos;
}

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

size_t IniDocument::NameHash::operator()(QStringView name) const
{
    size_t hash = FnvOffset;
    for (const QChar c : name) {
        if (c.unicode() >= 0x80)
            return hashLowerCase(name.toString().toLower());
        hash = (hash ^ foldAscii(c.unicode())) * FnvPrime;
    }
    return hash;
}

bool IniDocument::NameEqual::operator()(QStringView a, QStringView b) const
{
    if (a.size() == b.size()) {
        if (a == b)
            return true;
        qsizetype i = 0;
        for (; i < a.size(); ++i) {
            const char16_t x = a[i].unicode();
            const char16_t y = b[i].unicode();
            if (x >= 0x80 || y >= 0x80)
                break;
            // Both prefixes so far are ASCII and lower-case alike, so this position decides.
            if (foldAscii(x) != foldAscii(y))
                return false;
        }
        if (i == a.size())
            return true;
    } else if (isAscii(a) && isAscii(b)) {
        return false;
    }
    // Lower-casing may change a text's length outside ASCII: compare the lower-case forms.
    return a.toString().toLower() == b.toString().toLower();
}

namespace {
// Up to this many keys a scan is as quick as a hash and costs no memory.
constexpr size_t ScannedKeys = 16;
} // namespace

template<typename NameAt>
size_t IniDocument::NameIndex::slotOf(QStringView name, size_t hash, const NameAt &nameAt) const
{
    // Linear probing in a power-of-two table that is never more than half full.
    const size_t mask = FSlots.size() - 1;
    const NameEqual same;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot &slot = FSlots[i];
        if (slot.Position < 0 || (slot.Hash == hash && same(nameAt(slot.Position), name)))
            return i;
    }
}

template<typename NameAt>
qsizetype IniDocument::NameIndex::Find(QStringView name, const NameAt &nameAt) const
{
    if (FSlots.empty())
        return -1;
    return FSlots[slotOf(name, NameHash()(name), nameAt)].Position;
}

template<typename NameAt>
bool IniDocument::NameIndex::Insert(QStringView name, qsizetype position, const NameAt &nameAt)
{
    if ((FCount + 1) * 2 > FSlots.size()) {
        // Grown and filled again from the positions held: their names hash as before.
        std::vector<Slot> old = std::move(FSlots);
        FSlots.assign(qMax<size_t>(16, old.size() * 2), Slot{});
        const size_t mask = FSlots.size() - 1;
        for (const Slot &slot : old) {
            if (slot.Position < 0)
                continue;
            size_t i = slot.Hash & mask;
            while (FSlots[i].Position >= 0)
                i = (i + 1) & mask;
            FSlots[i] = slot;
        }
    }
    const size_t hash = NameHash()(name);
    Slot &slot = FSlots[slotOf(name, hash, nameAt)];
    if (slot.Position >= 0)
        return false;
    slot = Slot{hash, position};
    ++FCount;
    return true;
}

void IniDocument::NameIndex::Reserve(size_t count)
{
    if (FCount != 0 || count * 2 <= FSlots.size())
        return;
    size_t size = 16;
    while (size < count * 2)
        size *= 2;
    FSlots.assign(size, Slot{});
}

void IniDocument::NameIndex::Clear()
{
    FSlots.clear();
    FCount = 0;
}

qsizetype IniDocument::Section::Find(QStringView key) const
{
    if (!KeyIndex.Empty())
        return KeyIndex.Find(key, [this](qsizetype at) { return KeyAt(at); });
    const NameEqual same;
    for (size_t i = 0; i < Lines.size(); ++i)
        if (same(Lines[i].Key, key))
            return static_cast<qsizetype>(i);
    return -1;
}

void IniDocument::Section::Append(Line line)
{
    Lines.push_back(line);
    if (Lines.size() == ScannedKeys + 1)
        Reindex();
    else if (Lines.size() > ScannedKeys + 1)
        KeyIndex.Insert(line.Key, static_cast<qsizetype>(Lines.size() - 1),
                        [this](qsizetype at) { return KeyAt(at); });
}

void IniDocument::Section::Reindex()
{
    KeyIndex.Clear();
    if (Lines.size() <= ScannedKeys)
        return;
    KeyIndex.Reserve(Lines.size());
    for (size_t i = 0; i < Lines.size(); ++i)
        KeyIndex.Insert(Lines[i].Key, static_cast<qsizetype>(i),
                        [this](qsizetype at) { return KeyAt(at); });
}

QStringView IniDocument::store(const QString &text)
{
    // Moving or copying a QString keeps its characters where they are, so the view stays valid
    // for as long as the document (or a copy of it) holds the string.
    FStore.push_back(text);
    return FStore.back();
}

IniDocument IniDocument::FromBytes(const QByteArray &bytes, Encoding encoding,
                                   const QStringList &onlySections)
{
    const auto startsWith = [&bytes](std::initializer_list<uchar> mark) {
        if (bytes.size() < static_cast<qsizetype>(mark.size()))
            return false;
        qsizetype i = 0;
        for (const uchar b : mark)
            if (static_cast<uchar>(bytes[i++]) != b)
                return false;
        return true;
    };
    if (startsWith({0xFF, 0xFE}))
        return parse(decodeUtf16(bytes, 2, ByteOrder::Little), onlySections);
    if (encoding == Encoding::Windows1252)
        return parse(DecodeWindows1252(bytes), onlySections);
    if (startsWith({0xFE, 0xFF}))
        return parse(decodeUtf16(bytes, 2, ByteOrder::Big), onlySections);
    if (bytes.isEmpty() || startsWith({0xEF, 0xBB, 0xBF}))
        return parse(decodeEightBit(bytes), onlySections);
    if (const std::optional<ByteOrder> order = utf16ByZeroBytes(bytes)) {
        if (*order == ByteOrder::Little)
            return parse(decodeUtf16(bytes, 0, ByteOrder::Little), onlySections);
        // A little-endian file that lost its first byte looks big-endian, but has an odd length:
        // its code units start at the second byte.
        if (bytes.size() % 2 == 1)
            return parse(decodeUtf16(bytes, 1, ByteOrder::Little), onlySections);
        return parse(decodeUtf16(bytes, 0, ByteOrder::Big), onlySections);
    }
    // Too few zero bytes to tell: UTF-16 when the first character's high byte is zero, otherwise
    // UTF-8 or 8-bit text, so that what can be read is read.
    if (bytes.size() >= 2 && bytes[1] == '\0')
        return parse(decodeUtf16(bytes, 0, ByteOrder::Little), onlySections);
    return parse(decodeEightBit(bytes), onlySections);
}

IniDocument IniDocument::FromText(QStringView text, const QStringList &onlySections)
{
    return parse(text.toString(), onlySections);
}

IniDocument IniDocument::parse(QString source, const QStringList &onlySections)
{
    IniDocument doc;
    doc.FText = std::move(source);
    const QStringView text = doc.FText;
    // The section receiving key lines; null before the first header, inside a repeated section
    // (whose lines do not count) and inside a section not asked for.
    Section *current = nullptr;
    // The current section's key lines, copied into it whole when the section ends.
    std::vector<Line> lines;
    const auto endSection = [&] {
        if (current) {
            current->Lines.assign(lines.begin(), lines.end());
            current->Reindex();
        }
        lines.clear();
        current = nullptr;
    };

    const char16_t *data = text.utf16();
    const qsizetype size = text.size();
    qsizetype pos = 0;
    while (pos <= size) {
        qsizetype equals = -1;
        const qsizetype start = pos;
        const qsizetype end = scanLine(data, pos, size, &equals);
        const QStringView line = trimmedName(text.sliced(start, end - start));
        pos = end + 1;
        if (end < size && data[end] == u'\r' && end + 1 < size && data[end + 1] == u'\n')
            ++pos;

        if (line.isEmpty() || line.front() == u';')
            continue;
        if (line.front() == u'[' && line.back() == u']') {
            endSection();
            const QStringView name = trimmedName(line.sliced(1, line.size() - 2));
            if (!isWanted(onlySections, name) ||
                !doc.FSectionIndex.Insert(name, static_cast<qsizetype>(doc.FSections.size()),
                                          [&doc](qsizetype at) { return doc.sectionNameAt(at); }))
                continue;
            doc.FSections.push_back(Section{name, {}, {}});
            current = &doc.FSections.back();
            continue;
        }
        if (!current || equals < 0)
            continue;
        // "=" is no blank, so it splits the trimmed line where it splits the line.
        lines.push_back(Line{trimmedName(text.sliced(start, equals - start)),
                             trimmedName(text.sliced(equals + 1, end - equals - 1))});
    }
    endSection();
    return doc;
}

bool IniDocument::isWanted(const QStringList &onlySections, QStringView name)
{
    if (onlySections.isEmpty())
        return true;
    const NameEqual same;
    for (const QString &section : onlySections)
        if (same(section, name))
            return true;
    return false;
}

qsizetype IniDocument::textLength() const
{
    qsizetype length = 0;
    for (const Section &section : FSections) {
        length += section.Name.size() + 6; // "[", "]", CR LF, and the blank line
        for (const Line &line : section.Lines)
            length += line.Key.size() + line.Value.size() + 3;
    }
    return length;
}

QString IniDocument::ToText() const
{
    QString text;
    text.reserve(textLength());
    for (const Section &section : FSections) {
        text += u'[' + section.Name + u"]\r\n";
        for (const Line &line : section.Lines)
            text += line.Key + u'=' + line.Value + u"\r\n";
        text += u"\r\n";
    }
    return text;
}

IniDocument IniDocument::Only(const QStringList &sections) const
{
    if (sections.isEmpty())
        return *this;
    std::vector<qsizetype> positions;
    for (const QString &name : sections) {
        const qsizetype at = findSectionPosition(name);
        if (at >= 0 && std::find(positions.begin(), positions.end(), at) == positions.end())
            positions.push_back(at);
    }
    std::sort(positions.begin(), positions.end());
    IniDocument part;
    // Held as stored text, not as the text read: the part did not read the rest of it.
    part.FStore = FStore;
    part.FStore.push_back(FText);
    part.FSections.reserve(positions.size());
    for (const qsizetype at : positions) {
        part.FSections.push_back(FSections[static_cast<size_t>(at)]);
        part.FSectionIndex.Insert(part.FSections.back().Name,
                                  static_cast<qsizetype>(part.FSections.size() - 1),
                                  [&part](qsizetype p) { return part.sectionNameAt(p); });
    }
    return part;
}

void IniDocument::Compact()
{
    QString text = ToText();
    // Names and values are found in the new text where ToText put them, as reading the text
    // back would cut them. A line that reading would take otherwise (a key that makes it a
    // comment or a section header, a section name with blanks around it or met before) makes
    // the text be read back whole instead, so that the document is always what the file says.
    const QStringView view = text;
    qsizetype pos = 0;
    const auto take = [&](qsizetype length) {
        const QStringView part = view.mid(pos, length);
        pos += length;
        return part;
    };
    bool regular = true;
    for (Section &section : FSections) {
        pos += 1; // "["
        const QStringView name = take(section.Name.size());
        pos += 3; // "]", CR LF
        if (name.trimmed().size() != name.size())
            regular = false;
        section.Name = name;
        bool renamed = false;
        for (Line &line : section.Lines) {
            const QStringView key = take(line.Key.size()).trimmed();
            pos += 1; // "="
            const QStringView value = take(line.Value.size()).trimmed();
            pos += 2; // CR LF
            if (!key.isEmpty() && key.front() == u';')
                regular = false;
            else if (!key.isEmpty() && key.front() == u'[' && !value.isEmpty() &&
                     value.back() == u']')
                regular = false;
            renamed = renamed || key.size() != line.Key.size();
            line = Line{key, value};
        }
        // The index holds positions: it stays right unless a key lost blanks and hashes anew.
        if (renamed)
            section.Reindex();
        pos += 2; // the blank line
    }
    if (!regular) {
        *this = parse(std::move(text), {});
        return;
    }
    FStore.clear();
    FText = std::move(text);
    FCompact = true;
}

qsizetype IniDocument::findSectionPosition(QStringView name) const
{
    return FSectionIndex.Find(name, [this](qsizetype at) { return sectionNameAt(at); });
}

void IniDocument::reindexSections()
{
    FSectionIndex.Clear();
    FSectionIndex.Reserve(FSections.size());
    for (size_t i = 0; i < FSections.size(); ++i)
        FSectionIndex.Insert(FSections[i].Name, static_cast<qsizetype>(i),
                             [this](qsizetype at) { return sectionNameAt(at); });
}

const IniDocument::Section *IniDocument::findSection(QStringView name) const
{
    const qsizetype at = findSectionPosition(name);
    return at < 0 ? nullptr : &FSections[static_cast<size_t>(at)];
}

IniDocument::Section &IniDocument::sectionForWrite(const QString &name)
{
    const qsizetype at = findSectionPosition(name);
    if (at >= 0)
        return FSections[static_cast<size_t>(at)];
    FSections.push_back(Section{store(name), {}, {}});
    FSectionIndex.Insert(FSections.back().Name, static_cast<qsizetype>(FSections.size() - 1),
                         [this](qsizetype p) { return sectionNameAt(p); });
    return FSections.back();
}

bool IniDocument::Unrecognised() const
{
    if (!FSections.empty())
        return false;
    for (const QChar c : FText)
        if (!c.isSpace())
            return true;
    return false;
}

QStringList IniDocument::Sections() const
{
    QStringList names;
    names.reserve(static_cast<qsizetype>(FSections.size()));
    for (const Section &section : FSections)
        names << section.Name.toString();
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
        keys.reserve(static_cast<qsizetype>(s->Lines.size()));
        for (const Line &line : s->Lines)
            keys << line.Key.toString();
    }
    return keys;
}

QList<IniDocument::Entry> IniDocument::Entries(const QString &section) const
{
    QList<Entry> entries;
    if (const Section *s = findSection(section)) {
        entries.reserve(static_cast<qsizetype>(s->Lines.size()));
        for (const Line &line : s->Lines)
            entries.append(Entry{line.Key.toString(), line.Value.toString()});
    }
    return entries;
}

qsizetype IniDocument::KeyCount(const QString &section) const
{
    const Section *s = findSection(section);
    return s ? static_cast<qsizetype>(s->Lines.size()) : 0;
}

qsizetype IniDocument::IndexOfValue(const QString &section, QStringView value) const
{
    if (const Section *s = findSection(section))
        for (size_t i = 0; i < s->Lines.size(); ++i)
            if (s->Lines[i].Value == value)
                return static_cast<qsizetype>(i);
    return -1;
}

bool IniDocument::HasKey(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    return s && s->Find(key) >= 0;
}

const QStringView *IniDocument::findValue(QStringView section, QStringView key) const
{
    const Section *s = findSection(section);
    if (!s)
        return nullptr;
    const qsizetype at = s->Find(key);
    return at < 0 ? nullptr : &s->Lines[static_cast<size_t>(at)].Value;
}

QString IniDocument::ReadString(const QString &section, const QString &key,
                                const QString &defaultValue) const
{
    const QStringView *value = findValue(section, key);
    return value ? value->toString() : defaultValue;
}

qint32 IniDocument::ReadInteger(const QString &section, const QString &key,
                                qint32 defaultValue) const
{
    const QStringView *text = findValue(section, key);
    if (!text)
        return defaultValue;
    bool ok = false;
    const qint32 value = text->toInt(&ok);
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

void IniDocument::WriteString(const QString &section, const QString &keyText,
                              const QString &valueText)
{
    FCompact = false;
    Section &s = sectionForWrite(singleLine(section));
    const QString key = safeKey(keyText);
    const QStringView value = store(singleLine(valueText));
    const qsizetype at = s.Find(key);
    if (at >= 0) {
        s.Lines[static_cast<size_t>(at)].Value = value;
        return;
    }
    s.Append(Line{store(key), value});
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
    FCompact = false;
    const qsizetype sectionAt = findSectionPosition(section);
    if (sectionAt < 0)
        return;
    Section &s = FSections[static_cast<size_t>(sectionAt)];
    const qsizetype at = s.Find(key);
    if (at < 0)
        return;
    s.Lines.erase(s.Lines.begin() + at);
    s.Reindex();
}

void IniDocument::EraseSection(const QString &section)
{
    FCompact = false;
    const qsizetype at = findSectionPosition(section);
    if (at < 0)
        return;
    FSections.erase(FSections.begin() + at);
    reindexSections();
}

void IniDocument::Clear()
{
    FCompact = false;
    FSections.clear();
    FSectionIndex.Clear();
    FStore.clear();
    FText.clear();
}
