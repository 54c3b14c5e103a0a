/*
 * Loads the "Custom Audits" section of a configuration file once, as UTF-16 LE text, and keeps
 * each entry as a key=value line. The accessors split those lines again at the first "=" into a
 * number and a name.
 */
#include "CustomAuditList.h"

#include "IniDocument.h"

using namespace Qt::StringLiterals;

TCustomAuditListObj::TCustomAuditListObj(const QString &ConfigurationFile)
    : fConfigurationfile(ConfigurationFile)
{
    // A load failure leaves its reason in FErrorString, and the list then holds whatever entries
    // the returned document has.
    const IniDocument ini =
        IniDocument::Load(ConfigurationFile, IniDocument::Encoding::Utf16LE, &FErrorString);
    for (const IniDocument::Entry &entry : ini.Entries(u"Custom Audits"_s))
        FCustomAuditList << entry.Key + u'=' + entry.Value;
}

void TCustomAuditListObj::GetCustomAuditList(QStringList &FileList) const
{
    FileList = FCustomAuditList;
}

qint32 TCustomAuditListObj::CustomAuditNumber(qsizetype Index) const
{
    if (Index < 0 || Index >= FCustomAuditList.size())
        return 0;
    // A key never holds "=": the line splits at its first one.
    bool isNumber = false;
    const qint32 number = FCustomAuditList[Index].section(u'=', 0, 0).toInt(&isNumber);
    return isNumber ? number : 0;
}

QString TCustomAuditListObj::CustomAuditName(qsizetype Index) const
{
    if (Index < 0 || Index >= FCustomAuditList.size())
        return QString();
    // Everything after the first "=", so "12=A=B" gives the name "A=B".
    return FCustomAuditList[Index].section(u'=', 1);
}
