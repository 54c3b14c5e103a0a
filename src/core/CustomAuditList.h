// The custom audits the configuration defines (section "Custom Audits"), for the choice of
// audit type.
#pragma once

#include <QString>
#include <QStringList>

class TCustomAuditListObj
{
public:
    // Reads the lines of "Custom Audits" from that file; a missing file gives an empty list.
    explicit TCustomAuditListObj(const QString &ConfigurationFile);

    QString Configurationfile() const { return fConfigurationfile; }
    // Empties FileList and copies the lines into it, each as number "=" name.
    void GetCustomAuditList(QStringList &FileList) const;

    qsizetype Count() const { return FCustomAuditList.size(); }
    // The number of line Index (0 when it is not a number, or the line does not exist) and its
    // name (empty when the line does not exist).
    qint32 CustomAuditNumber(qsizetype Index) const;
    QString CustomAuditName(qsizetype Index) const;
    // Why the file could not be read; empty when it was read or is missing.
    QString ErrorString() const { return FErrorString; }

private:
    QString fConfigurationfile;
    QStringList FCustomAuditList;
    QString FErrorString;
};
