// INI documents decoded from arbitrary bytes in both encodings: every key found reads back, and
// writing a document and reading it again gives the same document, also after edits and when the
// document is made the holder of its own text. Read from a file with only some sections asked for
// (a block at a time), the bytes give the same sections as read whole.
#include "FuzzCheck.h"
#include "IniDocument.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

void checkRoundTrip(const IniDocument &document)
{
    const QString text = document.ToText();
    const IniDocument again = IniDocument::FromBytes(
        document.ToBytes(IniDocument::Encoding::Utf16LE), IniDocument::Encoding::Utf16LE);
    FUZZ_CHECK(again.ToText() == text);
    FUZZ_CHECK(again.Sections() == document.Sections());
    // The 8-bit form may lose characters but never the line structure.
    const IniDocument eightBit = IniDocument::FromBytes(
        document.ToBytes(IniDocument::Encoding::Windows1252), IniDocument::Encoding::Windows1252);
    FUZZ_CHECK(eightBit.Sections().size() <= document.Sections().size());
}

void checkLookups(const IniDocument &document)
{
    for (const QString &section : document.Sections()) {
        FUZZ_CHECK(document.HasSection(section));
        const QList<IniDocument::Entry> entries = document.Entries(section);
        FUZZ_CHECK(entries.size() == document.KeyCount(section));
        FUZZ_CHECK(document.Keys(section).size() == entries.size());
        for (const IniDocument::Entry &entry : entries) {
            FUZZ_CHECK(!entry.Key.contains(u'='));
            FUZZ_CHECK(document.HasKey(section, entry.Key));
            document.ReadInteger(section, entry.Key, 0);
            document.ReadBool(section, entry.Key, false);
            document.ReadFloat(section, entry.Key, 0);
        }
        // The first key of a name is the one that is read.
        if (!entries.isEmpty())
            FUZZ_CHECK(document.ReadString(section, entries.first().Key) == entries.first().Value);
    }
}

void checkEdits(IniDocument document)
{
    const QStringList sections = document.Sections();
    if (sections.isEmpty())
        return;
    const QString &first = sections.first();
    document.WriteString(first, u"FuzzKey"_s, u"value"_s);
    FUZZ_CHECK(document.ReadString(first, u"fuzzkey"_s) == u"value"_s);
    const QStringList keys = document.Keys(first);
    document.DeleteKey(first, keys.first());
    document.EraseSection(sections.last());
    FUZZ_CHECK(!document.HasSection(sections.last()));
    document.WriteInteger(u"Appliance"_s, u"Facility"_s, 3);
    FUZZ_CHECK(document.ReadInteger(u"appliance"_s, u"facility"_s, 0) == 3);
    checkRoundTrip(document);
    // Made the holder of its own text, the document is the one its text reads back as.
    IniDocument compacted = document;
    compacted.Compact();
    const IniDocument readBack = IniDocument::FromText(document.ToText());
    FUZZ_CHECK(compacted.Text() == compacted.ToText());
    FUZZ_CHECK(compacted.ToText() == readBack.ToText());
    FUZZ_CHECK(compacted.Sections() == readBack.Sections());
    for (const QString &section : readBack.Sections())
        FUZZ_CHECK(compacted.Entries(section).size() == readBack.Entries(section).size());
}

// The file reader takes UTF-16 text with its byte-order mark a block at a time when only some
// sections are wanted: it must agree with the whole bytes decoded at once.
void checkSectionsFromFile(const QByteArray &bytes, const IniDocument &whole)
{
    static const QTemporaryDir folder;
    const QString path = folder.filePath(u"oxlet.ini"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return;
    file.close();
    QStringList wanted = whole.Sections().mid(0, 2);
    wanted.append(u"Appliance"_s);
    const IniDocument part =
        IniDocument::Load(path, IniDocument::Encoding::Utf16LE, nullptr, wanted);
    FUZZ_CHECK(part.ToText() ==
               IniDocument::FromBytes(bytes, IniDocument::Encoding::Utf16LE, wanted).ToText());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    for (const auto encoding :
         {IniDocument::Encoding::Utf16LE, IniDocument::Encoding::Windows1252}) {
        const IniDocument document = IniDocument::FromBytes(bytes, encoding);
        checkLookups(document);
        checkRoundTrip(document);
        checkEdits(document);
        if (encoding == IniDocument::Encoding::Utf16LE)
            checkSectionsFromFile(bytes, document);
    }
    return 0;
}
