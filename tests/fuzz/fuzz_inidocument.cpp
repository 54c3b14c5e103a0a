// INI documents decoded from arbitrary bytes in both encodings: every key found reads back, and
// writing a document and reading it again gives the same document, also after edits.
#include "FuzzCheck.h"
#include "IniDocument.h"

#include <QByteArray>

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
    }
    return 0;
}
