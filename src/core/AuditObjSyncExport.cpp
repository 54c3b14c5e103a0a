// The sync file (.corvenal): the session as the server reads it, an 8-bit INI text. A file of the
// same name is merged into: its sections and keys keep their place, values written now replace
// old ones and keys not written now remain.
#include "AuditObj.h"

#include "ConfigFile.h"
#include "Constants.h"
#include "Utils.h"

using namespace Qt::StringLiterals;

namespace {
// The same encoding is passed to both Load and Save, so keys kept from an earlier file are written
// back in the encoding they were read in.
constexpr auto SyncEncoding = IniDocument::Encoding::Windows1252;
const QString SyncExtension = u".corvenal"_s;

// Any text after the last "." of the session name counts as an extension and is replaced.
QString syncFileName(const QString &sessionName)
{
    // lastIndexOf gives -1 when there is no dot, and then the whole name is kept. For example,
    // "Ward 3.nubo" and "Ward 3" both become "Ward 3.corvenal", and "a.b.c" becomes
    // "a.b.corvenal".
    const qsizetype dot = sessionName.lastIndexOf(u'.');
    return (dot < 0 ? sessionName : sessionName.left(dot)) + SyncExtension;
}

// Provider number and column of an observation, in both layouts.
QString dataKey(qint32 page, qint32 item)
{
    // Items are counted across the pages in runs of four, one run per provider. The column comes
    // from the item alone. For example, page 1 item 6 gives provider (5 / 4) + 1 = 2 and column 5
    // % 4 + 1 = 2, so the key is "2:2".
    const qint32 provider = ((page - 1) * ItemsPerPage + item - 1) / 4 + 1;
    const qint32 column = (item - 1) % 4 + 1;
    return QString::number(provider) + u':' + QString::number(column);
}

// True for items 1, 5, 9 and so on, the first item of each run of four that dataKey maps to one
// provider.
bool isGroupHead(qint32 item)
{
    return (item - 1) % 4 == 0;
}

// Lines split at CR LF, LF or CR; a break at the very end starts no further line.
QStringList textLines(const QString &text)
{
    // A CR followed by LF is one break, while two LFs in a row give an empty line between them.
    // For example, "a\r\nb\n" gives "a", "b", "a\n\nb" gives "a", "", "b", and empty text gives no
    // lines.
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

// A value stands on one line of the file: a line break inside it would cut the key line and
// leave its tail as a line of its own, so each break becomes a space.
QString oneLine(const QString &text)
{
    // For example, "a\r\nb" becomes "a b". Empty text joins to an empty value.
    return textLines(text).join(u' ');
}

// Each line goes under its index "0", "1" and so on in the section. Empty text writes no key at
// all.
void writeLines(IniDocument &doc, const QString &section, const QString &text)
{
    const QStringList lines = textLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i)
        doc.WriteString(section, QString::number(i), lines[i]);
}
} // namespace

QString TAuditObj::ConvertAuditToSync(TSyncMethod SyncMethod, const QString &Email,
                                      TnuboOutputFileFormats FileFormat, QString *error)
{
    // The lambda sets *error only when a pointer was given. Its empty result is the failure
    // signal, since success returns the path.
    const auto failed = [error](const QString &message) {
        if (error)
            *error = message;
        return QString();
    };
    if (!IsDataFileName(FSessionName))
        return failed(u"Invalid session name: "_s + FSessionName);
    const QString path = DataFilePath(syncFileName(FSessionName));

    QString readError;
    // A non-empty readError stops the export before anything is written, so an unreadable file is
    // never overwritten.
    IniDocument doc = IniDocument::Load(path, SyncEncoding, &readError);
    if (!readError.isEmpty())
        return failed(path + u' ' + readError);

    // One moment is used for every stamp below, so Completed, Sync Time and the elapsed values all
    // agree.
    const TDateTime now = Now();
    const auto flag = BoolToDigit;

    for (qint32 page = 1; page <= AuditPages; ++page) {
        for (qint32 item = 1; item <= ItemsPerPage; ++item) {
            const TAuditRecord &rec = fAuditArray[page - 1][item - 1];
            if (!rec.AnyMoment())
                continue;
            // A non-positive result means no provider was found for this item, and the record is
            // skipped.
            const qint32 provider = FindHCPProviderByIndex(GetHCPType(page, item));
            if (provider <= 0)
                continue;
            // In group mode, the letter is taken from the item that GroupHeadItem returns, so
            // items sharing that item report one letter.
            const qint32 letter = FSingleObservationMode
                                      ? rec.HCPLetter
                                      : fAuditArray[page - 1][GroupHeadItem(item) - 1].HCPLetter;
            // There are twenty fields in a fixed order: two constant "0" fields sit at positions 8
            // and 9. The neither-rub-nor-wash flag is derived from RUB and WASH. The last two
            // fields add the time since the session start, and since the record's last change, to
            // FDate.
            const QStringList fields = {QString::number(provider),
                                        QString::number(letter),
                                        flag(rec.BEFPAT),
                                        FloatToText(rec.TimerStart),
                                        FloatToText(rec.TimerEnd),
                                        flag(rec.BEFASP),
                                        flag(rec.AFTPAT),
                                        u"0"_s,
                                        u"0"_s,
                                        flag(rec.AFTBFL),
                                        flag(rec.AFTTPS),
                                        flag(rec.RUB),
                                        flag(rec.WASH),
                                        flag(!rec.RUB && !rec.WASH),
                                        flag(rec.GLOVES),
                                        flag(rec.NAILS),
                                        flag(rec.BRACELETS),
                                        flag(rec.RINGS),
                                        FloatToText(FDate + (now - FStartTime)),
                                        FloatToText(FDate + (now - rec.LastModified))};
            const QString key = dataKey(page, item);
            // The trailing "|" makes every value end with a separator, as in "2|1|0|…|".
            doc.WriteString(u"Data"_s, key, fields.join(u'|') + u'|');
            writeLines(doc, u"Notes"_s + key, rec.Notes);
            // The scratch pad is kept once per run of four, under the key of its first item.
            if (isGroupHead(item))
                writeLines(doc, u"ScratchPad"_s + key, rec.ScratchPad);
        }
    }

    // Entries are keyed by their position in FTransactions. Setting sits between separators on one
    // line, so its breaks become spaces.
    for (size_t i = 0; i < FTransactions.size(); ++i) {
        const TAuditTransactionObj &entry = FTransactions[i];
        doc.WriteString(u"Transaction"_s, QString::number(i),
                        QString::number(entry.Page) + u'|' + QString::number(entry.Item) + u'|' +
                            QString::number(entry.Action) + u'|' + oneLine(entry.Setting) + u'|' +
                            FloatToText(entry.Time) + u'|');
    }

    const TComplianceObj compliance = GetCompliance(-1);

    // The Sync keys are written only for the standalone method. Otherwise, any Sync keys already
    // in a merged file stay as they were.
    if (SyncMethod == smStandalone) {
        doc.WriteString(u"Sync"_s, u"Email"_s, oneLine(Email));
        doc.WriteInteger(u"Sync"_s, u"FileFormat"_s, FileFormat);
    }

    const QString header = u"Header"_s;
    doc.WriteString(header, u"OS"_s, GetPlatformName());
    doc.WriteString(header, u"Version"_s, GetAppVersion());
    doc.WriteInteger(header, u"ID"_s, FID);
    doc.WriteString(header, u"Name"_s, oneLine(FSessionName));
    doc.WriteString(header, u"Comment"_s, oneLine(FComment));
    doc.WriteInteger(header, u"PCA"_s, FindPCAIDByIndex(FFacility, FPatientCareArea));
    doc.WriteInteger(header, u"ObserverID"_s, GetAuditorID(FAuditor));
    doc.WriteFloat(header, u"Created"_s, FDate + FTime);
    doc.WriteFloat(header, u"Completed"_s, now);
    doc.WriteString(header, u"PCAName"_s, oneLine(GetPatientCareAreaName()));
    doc.WriteString(header, u"Facility"_s, oneLine(GetFacilityName()));
    doc.WriteFloat(header, u"Compliance"_s, compliance.total.Percentage);
    doc.WriteInteger(header, u"Pass"_s, compliance.total.Pass);
    doc.WriteFloat(header, u"Sync Time"_s, now);
    doc.WriteInteger(header, u"Total"_s, compliance.total.total);
    doc.WriteString(header, u"Elapsed Time"_s, FormatElapsedTime(now - FStartTime, false));

    doc.WriteFloat(u"Position"_s, u"Latitude"_s, FPositionRec.Latitude);
    doc.WriteFloat(u"Position"_s, u"Longitude"_s, FPositionRec.Longitude);

    QString configError;
    const QString hcpTypes = u"HCP Types"_s;
    // A configuration read error returns before Save, so the file on disk is left as it was.
    const IniDocument configuration = ConfigFile::ReadSections({hcpTypes}, &configError);
    if (!configError.isEmpty())
        return failed(ConfigFile::Path() + u' ' + configError);
    for (const IniDocument::Entry &entry : configuration.Entries(hcpTypes))
        doc.WriteString(hcpTypes, entry.Key, entry.Value);

    QString saveError;
    // The file is written only here, after every section is built. Any earlier failure leaves the
    // old file unchanged.
    if (!doc.Save(path, SyncEncoding, &saveError))
        return failed(path + u' ' + saveError);
    return path;
}
