// An INI document held in memory: sections and key lines in file order, names compared without
// regard to case (as their lower-case forms), values exactly. Sections are found through a hash,
// keys by a short scan or, in long sections, a hash. Neither needs a lower-case copy of a name.
// Names and values are views of one text: reading a file allocates per section, not per line.
// Copies share the text they were read from.
//
// Reading: lines are trimmed, blank lines and lines starting with ";" are dropped, a key line is
// split at its first "=", and only the first occurrence of a section counts. Writing: every
// section as its header line, its key lines, then one blank line, separated by CR LF.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class QFile;

class IniDocument
{
public:
    enum class Encoding {
        Utf16LE,    // the configuration file: UTF-16 little-endian with a byte-order mark
        Windows1252 // the sync file: 8-bit text without a byte-order mark
    };

    struct Entry
    {
        QString Key;
        QString Value;
    };

    IniDocument() = default;

    // Decodes bytes. A byte-order mark names the encoding. Without one, the configuration file's
    // text is told by its zero bytes: UTF-16 LE, UTF-16 BE, or UTF-16 LE that lost its first byte;
    // text with next to no zero bytes is UTF-8 or 8-bit text (UTF-16 LE when its second byte is
    // zero), so that what can be read is read.
    //
    // With onlySections, the document holds just those sections (each as a whole read would
    // hold it) and every other line is skipped unread: a reader of a few keys pays for finding
    // their lines, not for the whole file.
    static IniDocument FromBytes(const QByteArray &bytes, Encoding encoding,
                                 const QStringList &onlySections = {});
    static IniDocument FromText(QStringView text, const QStringList &onlySections = {});
    // A missing file reads as an empty document; an unreadable one sets *error.
    static IniDocument Load(const QString &path, Encoding encoding, QString *error = nullptr,
                            const QStringList &onlySections = {});

    // The named sections alone, in file order, as a partial read would give them (no names: the
    // whole document). The text is shared, not copied.
    IniDocument Only(const QStringList &sections) const;

    QByteArray ToBytes(Encoding encoding) const;
    QString ToText() const;
    // Makes ToText the document's one text: every name and value becomes a view of it and the
    // texts written since reading are let go. The document is then the one that reading ToText
    // back gives.
    void Compact();
    // The text the document holds: the text it was read from (after a byte-order mark), or after
    // Compact, exactly ToText.
    QStringView Text() const { return FText; }
    // Replaces the file atomically (temporary file, then rename). False and *error on failure;
    // the previous file is then left as it was. After Compact, the text held is written as it is.
    bool Save(const QString &path, Encoding encoding, QString *error = nullptr) const;

    // True when the document, read whole, found text (more than blanks) but no section in it: the
    // bytes are not an INI text this program can read, whatever they are.
    bool Unrecognised() const;

    QStringList Sections() const;
    bool HasSection(const QString &section) const;
    // Key names of a section in file order (duplicates included).
    QStringList Keys(const QString &section) const;
    // Key lines of a section in file order.
    QList<Entry> Entries(const QString &section) const;
    qsizetype KeyCount(const QString &section) const;
    // Position among the section's key lines of the first whose value is exactly that text; -1
    // when there is none. Nothing is copied.
    qsizetype IndexOfValue(const QString &section, QStringView value) const;
    bool HasKey(const QString &section, const QString &key) const;

    QString ReadString(const QString &section, const QString &key,
                       const QString &defaultValue = QString()) const;
    // Decimal integer; a missing key or a value that does not parse gives the default.
    qint32 ReadInteger(const QString &section, const QString &key, qint32 defaultValue) const;
    // Read as an integer, any non-zero value meaning true.
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
    // Float in general form with the regional separator (or a point).
    double ReadFloat(const QString &section, const QString &key, double defaultValue) const;

    // Replaces the first key of that name, or appends the key (and the section when new).
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, qint32 value);
    void WriteBool(const QString &section, const QString &key, bool value);
    void WriteFloat(const QString &section, const QString &key, double value);

    void DeleteKey(const QString &section, const QString &key);
    void EraseSection(const QString &section);
    void Clear();

private:
    // Hash and equality of names as their lower-case forms compare.
    struct NameHash
    {
        using is_transparent = void;
        size_t operator()(QStringView name) const;
    };
    struct NameEqual
    {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const;
    };
    // Positions of names in a list, found by the names' hash: only positions are held, so the
    // names may become views of another text (Compact) without the table being built again. Open
    // addressing in one array: building it allocates once, not once per name.
    class NameIndex
    {
    public:
        // nameAt(position) gives the name at a position of the list.
        template<typename NameAt> qsizetype Find(QStringView name, const NameAt &nameAt) const;
        // Adds the position unless the name is there already (the first occurrence counts).
        template<typename NameAt>
        bool Insert(QStringView name, qsizetype position, const NameAt &nameAt);
        void Reserve(size_t count);
        void Clear();
        bool Empty() const { return FCount == 0; }

    private:
        struct Slot
        {
            size_t Hash = 0;
            qsizetype Position = -1; // -1: empty
        };
        template<typename NameAt>
        size_t slotOf(QStringView name, size_t hash, const NameAt &nameAt) const;
        std::vector<Slot> FSlots;
        size_t FCount = 0;
    };

    // Names and values are views of the text the document was read from, or of a text written
    // since (kept in FStore): reading a file allocates nothing per line.
    struct Line
    {
        QStringView Key;
        QStringView Value;
    };

    struct Section
    {
        QStringView Name;
        std::vector<Line> Lines;
        // Kept only while the section is longer than a scan finds a key quickly in.
        NameIndex KeyIndex;

        QStringView KeyAt(qsizetype position) const
        {
            return Lines[static_cast<size_t>(position)].Key;
        }

        // Position of the first key of that name; -1 when there is none.
        qsizetype Find(QStringView key) const;
        void Append(Line line);
        void Reindex();
    };

    static IniDocument parse(QString text, const QStringList &onlySections);
    // True when the name is one of them, or when none are named.
    static bool isWanted(const QStringList &onlySections, QStringView name);
    // The header and key lines of the sections asked for, read from the file a block at a time.
    static QString wantedLines(QFile &file, const QStringList &onlySections);
    // Length of ToText.
    qsizetype textLength() const;
    QStringView sectionNameAt(qsizetype position) const
    {
        return FSections[static_cast<size_t>(position)].Name;
    }
    qsizetype findSectionPosition(QStringView name) const;
    void reindexSections();
    const Section *findSection(QStringView name) const;
    Section &sectionForWrite(const QString &name);
    const QStringView *findValue(QStringView section, QStringView key) const;
    // Keeps the text for the document's lifetime and returns a view of it.
    QStringView store(const QString &text);

    QString FText;
    // True while FText is exactly ToText (after Compact, until the next edit).
    bool FCompact = false;
    std::vector<QString> FStore;
    std::vector<Section> FSections;
    NameIndex FSectionIndex;
};

// Windows-1252 encoding; characters outside the code page become "?".
QByteArray EncodeWindows1252(QStringView text);
QString DecodeWindows1252(const QByteArray &bytes);
