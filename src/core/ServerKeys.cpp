/*
 * Reads, writes and carries over the server-key pins kept in the Appliance section of the
 * configuration file. Keys are matched by their prefix regardless of case, and origins are
 * lowercased, so Store, FromDocument and Carry agree on one origin whatever its case.
 */
#include "ServerKeys.h"

#include "ConfigFile.h"

using namespace Qt::StringLiterals;

namespace {
const QString Appliance = u"Appliance"_s;
const QString Prefix = u"ServerKey "_s;
} // namespace

namespace ServerKeys {

TPins FromDocument(const IniDocument &ini)
{
    TPins pins;
    for (const IniDocument::Entry &entry : ini.Entries(Appliance)) {
        // A key without the prefix, or one with an empty value, is not a pin.
        if (!entry.Key.startsWith(Prefix, Qt::CaseInsensitive) || entry.Value.isEmpty())
            continue;
        const QString origin = entry.Key.mid(Prefix.size()).toLower();
        // The first line of a key wins, as it does for every key of the file.
        if (!pins.contains(origin))
            pins.insert(origin, entry.Value.toLatin1());
    }
    return pins;
}

TPins Read()
{
    return FromDocument(ConfigFile::ReadSections({Appliance}));
}

bool Store(const QString &origin, const QByteArray &key, QString *error)
{
    return ConfigFile::Update(
        [&](IniDocument &ini) {
            ini.WriteString(Appliance, Prefix + origin.toLower(), QString::fromLatin1(key));
        },
        error);
}

void Carry(const IniDocument &current, IniDocument &next)
{
    // Clearing next's pins first means that none it brings survives. The HasKey test then copies
    // only the first line of any key that current repeats.
    for (const IniDocument::Entry &entry : next.Entries(Appliance))
        if (entry.Key.startsWith(Prefix, Qt::CaseInsensitive))
            next.DeleteKey(Appliance, entry.Key);
    for (const IniDocument::Entry &entry : current.Entries(Appliance))
        if (entry.Key.startsWith(Prefix, Qt::CaseInsensitive) && !next.HasKey(Appliance, entry.Key))
            next.WriteString(Appliance, entry.Key, entry.Value);
}

} // namespace ServerKeys
