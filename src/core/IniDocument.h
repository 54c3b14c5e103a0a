// An INI document held in memory: sections and key lines in file order, names compared without
// regard to case, values exactly. Parsed once per file access; lookups are hashed.
//
// Reading: lines are trimmed, blank lines and lines starting with ";" are dropped, a key line is
// split at its first "=", and only the first occurrence of a section counts. Writing: every
// section as its header line, its key lines, then one blank line, separated by CR LF.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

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

    // Decodes bytes. UTF-16 LE is read with or without its byte-order mark; a file that is
    // plainly not UTF-16 (no mark, second byte not zero) is read as UTF-8 or 8-bit text so that
    // what can be read is read.
    static IniDocument FromBytes(const QByteArray &bytes, Encoding encoding);
    static IniDocument FromText(QStringView text);
    // A missing file reads as an empty document; an unreadable one sets *error.
    static IniDocument Load(const QString &path, Encoding encoding, QString *error = nullptr);

    QByteArray ToBytes(Encoding encoding) const;
    QString ToText() const;
    // Replaces the file atomically (temporary file, then rename). False and *error on failure;
    // the previous file is then left as it was.
    bool Save(const QString &path, Encoding encoding, QString *error = nullptr) const;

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
    struct Section
    {
        QString Name;
        std::vector<Entry> Entries;
        QHash<QString, qsizetype> KeyIndex; // lower-case name -> first entry
    };

    const Section *findSection(const QString &name) const;
    Section &sectionForWrite(const QString &name);
    static void reindex(Section &section);

    std::vector<Section> FSections;
    QHash<QString, qsizetype> FSectionIndex; // lower-case name -> position in FSections
};

// Windows-1252 encoding; characters outside the code page become "?".
QByteArray EncodeWindows1252(QStringView text);
QString DecodeWindows1252(const QByteArray &bytes);
