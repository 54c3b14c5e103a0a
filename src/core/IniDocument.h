// An INI document held in memory: sections and key lines in file order, names compared without
// regard to case (as their lower-case forms), values exactly. Parsed once per file access;
// sections are found through a hash, keys by a short scan or, in long sections, a hash. Neither
// needs a lower-case copy of a name. Copies share the text they were read from.
//
// Reading: lines are trimmed, blank lines and lines starting with ";" are dropped, a key line is
// split at its first "=", and only the first occurrence of a section counts. Writing: every
// section as its header line, its key lines, then one blank line, separated by CR LF.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <unordered_map>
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

    QByteArray ToBytes(Encoding encoding) const;
    QString ToText() const;
    // Replaces the file atomically (temporary file, then rename). False and *error on failure;
    // the previous file is then left as it was.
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
    // Name as first written -> position of its first occurrence.
    using NameIndex = std::unordered_map<QStringView, qsizetype, NameHash, NameEqual>;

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
    const Section *findSection(QStringView name) const;
    Section &sectionForWrite(const QString &name);
    const QStringView *findValue(QStringView section, QStringView key) const;
    // Keeps the text for the document's lifetime and returns a view of it.
    QStringView store(const QString &text);

    QString FText;
    std::vector<QString> FStore;
    std::vector<Section> FSections;
    NameIndex FSectionIndex;
};

// Windows-1252 encoding; characters outside the code page become "?".
QByteArray EncodeWindows1252(QStringView text);
QString DecodeWindows1252(const QByteArray &bytes);
