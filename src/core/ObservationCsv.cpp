/*
 * Turns saved sessions into CSV text. The constructor writes the column line, each AddSession call
 * appends one row for every observed slot, and Bytes puts a UTF-8 byte-order mark in front.
 * ObservationCsvOf reads the files one by one, asking `proceed` before each, and records files it
 * cannot read in the result. ExportObservationCsv then writes the bytes atomically.
 */
#include "ObservationCsv.h"

#include "AtomicFile.h"
#include "ReferenceLookup.h"
#include "SessionTotals.h"

#include <QDate>
#include <QFileInfo>
#include <QTime>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
const QString LineEnd = u"\r\n"_s;

QString flag(bool value)
{
    return value ? u"1"_s : u"0"_s;
}

// "2026-03-06 14:15:00" from the session's date and its time of day.
QString dateAndTime(TDateTime date, TDateTime time)
{
    const QDate day = FloatToDate(date);
    // Only the time-of-day part of `time` counts: its whole days are dropped, and the day comes
    // from `date`.
    const double fraction = time - std::floor(time);
    // The modulo wraps a fraction that rounds up to a full day (86400000 ms) back to 00:00:00,
    // which QTime accepts.
    const int msecs = static_cast<int>(std::llround(fraction * SecondsPerDay * 1000)) % 86400000;
    return day.toString(u"yyyy-MM-dd"_s) + u' ' +
           QTime::fromMSecsSinceStartOfDay(msecs).toString(u"HH:mm:ss"_s);
}

QString letterText(qint32 letter)
{
    // Only a non-zero code in the 16-bit range becomes a character; 0, negative or larger codes
    // give an empty field.
    return letter > 0 && letter <= 0xFFFF ? QString(QChar(static_cast<char16_t>(letter)))
                                          : QString();
}
} // namespace

QString CsvTextField(const QString &text)
{
    QString field = text;
    static const QString formulaStarts = u"=+-@\t\r"_s;
    // The apostrophe is added before the quoting check, so "-5" becomes "'-5" and "=a,b" becomes
    // "\"'=a,b\"".
    if (!field.isEmpty() && formulaStarts.contains(field.front()))
        field.prepend(u'\'');
    const bool quote = field.contains(u',') || field.contains(u'"') || field.contains(u'\r') ||
                       field.contains(u'\n');
    if (!quote)
        return field;
    // Quotes are doubled inside the field: say "hi" becomes "say ""hi""" once it is wrapped in
    // quotes.
    field.replace(u"\""_s, u"\"\""_s);
    return u'"' + field + u'"';
}

TObservationCsv::TObservationCsv(std::shared_ptr<const TAuditConfiguration> configuration)
    : FConfiguration(configuration ? std::move(configuration)
                                   : std::make_shared<const TAuditConfiguration>())
{
    FText = Columns().join(u',') + LineEnd;
}

QStringList TObservationCsv::Columns()
{
    return {u"Session"_s,       u"Facility"_s,      u"Unit"_s,     u"Auditor"_s,
            u"Date and time"_s, u"Provider type"_s, u"Letter"_s,   u"Moment 1"_s,
            u"Moment 2"_s,      u"Moment 3"_s,      u"Moment 4"_s, u"Moment 5"_s,
            u"Rub"_s,           u"Wash"_s,          u"Missed"_s,   u"Gloves"_s,
            u"Nails"_s,         u"Bracelets"_s,     u"Rings"_s,    u"Hand-action seconds"_s,
            u"Note"_s};
}

void TObservationCsv::AddSession(const TSessionFile &session)
{
    const TAuditConfiguration &configuration = *FConfiguration;
    const TPCAObj *careArea = CareAreaAt(configuration, session.Facility, session.PatientCareArea);
    // Built once per session and shared as the first five fields of each row. When the unit lookup
    // fails, the name saved in the session is used.
    const QString sessionFields =
        CsvTextField(session.SessionName) + u',' +
        CsvTextField(FacilityNameAt(configuration, session.Facility)) + u',' +
        CsvTextField(careArea ? careArea->Name() : session.CareAreaName) + u',' +
        CsvTextField(AuditorNameAt(configuration, session.Auditor)) + u',' +
        dateAndTime(session.Date, session.Time);

    TSessionSlots slots;
    PlaceObservations(session, slots);
    // Pages and items are counted from 1, and the slot arrays are indexed from 0.
    for (qint32 page = 1; page <= AuditPages; ++page) {
        for (qint32 item = 1; item <= ItemsPerPage; ++item) {
            const TAuditRecord &rec = slots[page - 1][item - 1];
            // Slots with no moment ticked are not observations and get no row.
            if (!rec.AnyMoment())
                continue;
            // The tablet layout keeps the provider on the first item of its group.
            const TAuditRecord &provider =
                session.SingleObservationMode ? rec : slots[page - 1][GroupHeadItem(item) - 1];
            const double seconds = HandActionSeconds(rec);
            QStringList fields = {sessionFields,
                                  CsvTextField(ProviderTypeNameAt(configuration, provider.HCP)),
                                  CsvTextField(letterText(provider.HCPLetter))};
            for (qint32 moment = 1; moment <= 5; ++moment)
                fields.append(flag(rec.Moment(moment)));
            // Flags and numbers are written bare because they never hold a comma or quote. A
            // negative seconds value leaves the column empty, and 7 is written as "7.0".
            fields << flag(rec.RUB) << flag(rec.WASH) << flag(!rec.RUB && !rec.WASH)
                   << flag(rec.GLOVES) << flag(rec.NAILS) << flag(rec.BRACELETS) << flag(rec.RINGS)
                   << (seconds >= 0 ? QString::number(seconds, 'f', 1) : QString())
                   << CsvTextField(rec.Notes);
            FText += fields.join(u',') + LineEnd;
            ++FRows;
        }
    }
}

QByteArray TObservationCsv::Bytes() const
{
    // Never empty, because the mark and the column line are always there; ExportObservationCsv
    // relies on this.
    return QByteArray("\xEF\xBB\xBF") + FText.toUtf8();
}

QByteArray ObservationCsvOf(const QStringList &files,
                            std::shared_ptr<const TAuditConfiguration> configuration,
                            TCsvExport &result, const std::function<bool()> &proceed)
{
    TObservationCsv csv(std::move(configuration));
    // The result is reset first. When `proceed` stops the run, it keeps the counts reached so far.
    result = TCsvExport();
    for (const QString &path : files) {
        if (proceed && !proceed())
            return QByteArray();
        TSessionFile session;
        QString error;
        if (!ReadSessionFile(path, session, &error) || !session.Loaded) {
            result.Skipped.append(QFileInfo(path).fileName() + u": "_s +
                                  (error.isEmpty() ? UnreadableReason(session) : error));
            continue;
        }
        csv.AddSession(session);
        ++result.Sessions;
    }
    result.Rows = csv.Rows();
    return csv.Bytes();
}

bool ExportObservationCsv(const QStringList &files,
                          std::shared_ptr<const TAuditConfiguration> configuration,
                          const QString &target, TCsvExport &result, QString *error,
                          const std::function<bool()> &proceed)
{
    const QByteArray bytes = ObservationCsvOf(files, std::move(configuration), result, proceed);
    // Empty bytes can only mean that `proceed` stopped the run, so nothing is written.
    if (bytes.isEmpty()) {
        if (error)
            *error = u"The export was stopped"_s;
        return false;
    }
    return WriteFileAtomically(target, bytes, error);
}
