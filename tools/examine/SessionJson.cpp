/*
 * Turns a read session file into one JSON object for support. The file facts, the reader's fault
 * and its log are always written. When the reader recognised the file, every stored header field,
 * each observation and each transaction entry follow, with the compliance that DigestSession
 * computes. putDateTime gives each date-time a raw key and a text key. figure, observation and
 * transaction each build one nested object, and SessionJson gathers these into arrays and maps.
 */
#include "SessionJson.h"

#include "ComplianceInterval.h"
#include "SessionTotals.h"

#include <QJsonArray>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Indexed by a transaction's Action number, so the order must match the numbering of actions. The
// 22 names run from aaStartAudit at 0 to aaSaveAudit at 21.
const char16_t *const ActionNames[] = {
    u"aaStartAudit", u"aaEndAudit",   u"aaHCP",       u"aaLetter", u"aaBEFPAT",
    u"aaBEFASP",     u"aaAFTBFL",     u"aaAFTPAT",    u"aaAFTTPS", u"aaTimerStart",
    u"aaTimerStop",  u"aaTimerReset", u"aaRub",       u"aaWash",   u"aaRings",
    u"aaGloves",     u"aaNails",      u"aaBracelets", u"aaNote",   u"aaComment",
    u"aaScratchpad", u"aaSaveAudit"};
// Indexed by session.MomentMethod: 0 is four moments, 1 is five and 2 is two.
const char16_t *const MomentMethodNames[] = {u"four moments", u"five moments", u"two moments"};

// A date-time as stored and as a reader would write it; "" for 0, "unset".
void putDateTime(QJsonObject &object, const QString &key, TDateTime value)
{
    // The raw day count goes under key, and the text goes under key followed by Text, for example
    // TimerStart and TimerStartText.
    object[key] = value;
    const QDateTime dateTime = FloatToDateTime(value);
    // 0, or a value that gives no valid QDateTime, yields empty text rather than an invented date.
    object[key + u"Text"_s] = value != 0 && dateTime.isValid()
                                  ? dateTime.toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s)
                                  : QString();
}

// One compliance figure: passes, total, percentage, the interval text and the few-opportunities
// flag. A zero total is never flagged, because IsFewOpportunities is only asked when the total is
// above zero.
QJsonObject figure(const ComplianceSubRecord &sub)
{
    return {{u"pass"_s, sub.Pass},
            {u"total"_s, sub.total},
            {u"percentage"_s, sub.Percentage},
            {u"interval95"_s, FormatIntervalPercent(sub.Pass, sub.total)},
            {u"fewOpportunities"_s, sub.total > 0 && IsFewOpportunities(sub.total)}};
}

// The page and item where the observation sits, then the record's fields under their stored names.
QJsonObject observation(const TSessionObservationBlock &block)
{
    const TAuditRecord &rec = block.Record;
    QJsonObject json{{u"page"_s, block.Page},
                     {u"item"_s, block.Item},
                     {u"HCP"_s, rec.HCP},
                     {u"HCPLetter"_s, rec.HCPLetter},
                     {u"BEFPAT"_s, rec.BEFPAT},
                     {u"BEFASP"_s, rec.BEFASP},
                     {u"AFTBFL"_s, rec.AFTBFL},
                     {u"AFTPAT"_s, rec.AFTPAT},
                     {u"AFTTPS"_s, rec.AFTTPS},
                     {u"RUB"_s, rec.RUB},
                     {u"WASH"_s, rec.WASH},
                     {u"GLOVES"_s, rec.GLOVES},
                     {u"BRACELETS"_s, rec.BRACELETS},
                     {u"NAILS"_s, rec.NAILS},
                     {u"RINGS"_s, rec.RINGS},
                     {u"Notes"_s, rec.Notes},
                     {u"ScratchPad"_s, rec.ScratchPad}};
    putDateTime(json, u"TimerStart"_s, rec.TimerStart);
    putDateTime(json, u"TimerEnd"_s, rec.TimerEnd);
    putDateTime(json, u"LastModified"_s, rec.LastModified);
    // A negative result is written as JSON null. Otherwise, for example, 12.34567 s becomes
    // round(12345.67) / 1000 = 12.346.
    const double seconds = HandActionSeconds(rec);
    // To the millisecond: the rest is the rounding of date-times stored as days.
    json[u"handActionSeconds"_s] =
        seconds >= 0 ? QJsonValue(std::round(seconds * 1000) / 1000) : QJsonValue();
    return json;
}

// The action number and its name side by side, so that an unfamiliar number can be read without
// the enum.
QJsonObject transaction(const TAuditTransactionObj &entry)
{
    QJsonObject json{{u"Action"_s, entry.Action},
                     {u"actionName"_s, QString::fromUtf16(ActionNames[entry.Action])},
                     {u"Setting"_s, entry.Setting},
                     {u"Page"_s, entry.Page},
                     {u"Item"_s, entry.Item}};
    putDateTime(json, u"Time"_s, entry.Time);
    return json;
}
} // namespace

QJsonObject SessionJson(const TSessionFile &session, const QString &path, qint64 size)
{
    QJsonObject json{{u"file"_s, path},
                     {u"size"_s, size},
                     {u"loaded"_s, session.Loaded},
                     {u"reason"_s, session.Reason}};
    // A fault becomes an object with its byte offset and message. Without a fault, the value is
    // null, so the key is always present.
    json[u"fault"_s] = session.Fault.IsSet()
                           ? QJsonValue(QJsonObject{{u"offset"_s, session.Fault.Offset},
                                                    {u"message"_s, session.Fault.Message}})
                           : QJsonValue();
    json[u"log"_s] = QJsonArray::fromStringList(session.LogLines);
    // For an unrecognised file, only the file, size, loaded, reason, fault and log keys are
    // written.
    if (!session.Recognised)
        return json;

    json[u"version"_s] = session.Version;
    json[u"restored"_s] = session.Restored;
    json[u"sessionName"_s] = session.SessionName;
    json[u"comment"_s] = session.Comment;
    json[u"facility"_s] = session.Facility;
    json[u"careAreaName"_s] = session.CareAreaName;
    json[u"careArea"_s] = session.PatientCareArea;
    json[u"auditor"_s] = session.Auditor;
    json[u"latitude"_s] = session.Position.Latitude;
    json[u"longitude"_s] = session.Position.Longitude;
    putDateTime(json, u"date"_s, session.Date);
    putDateTime(json, u"time"_s, session.Time);
    putDateTime(json, u"lastModified"_s, session.LastModified);
    putDateTime(json, u"startTime"_s, session.StartTime);
    json[u"momentMethod"_s] = session.MomentMethod;
    json[u"momentMethodName"_s] = QString::fromUtf16(MomentMethodNames[session.MomentMethod]);
    json[u"singleObservationMode"_s] = session.SingleObservationMode;
    // The pass and total as stored in the file, kept apart from the figures computed below so the
    // two can be compared.
    json[u"storedPassed"_s] = session.Stored.Pass;
    json[u"storedOpportunities"_s] = session.Stored.total;
    json[u"recordCount"_s] = session.RecordCount;
    QJsonArray observations;
    for (const TSessionObservationBlock &block : session.Observations)
        observations.append(observation(block));
    json[u"observations"_s] = observations;
    json[u"registerRead"_s] = session.RegisterRead;
    QJsonArray transactions;
    for (const TAuditTransactionObj &entry : session.Transactions)
        transactions.append(transaction(entry));
    json[u"transactions"_s] = transactions;

    // The compliance of the observations read, as the program grades them.
    const TSessionFigures figures = DigestSession(session, path).Figures;
    QJsonObject compliance{{u"overall"_s, figure(figures.Compliance.total)}};
    // One entry per indicator, keyed as moment followed by the indicator's number.
    for (const TIndicator moment : {iOne, iTwo, iThree, iFour, iFive})
        compliance[u"moment"_s + QString::number(moment)] =
            figure(figures.Compliance.forIndicator(moment));
    QJsonObject providers;
    // Provider types are keyed by their number as text, because JSON object keys must be strings.
    for (const auto &[type, sub] : figures.Providers)
        providers[QString::number(type)] = figure(sub);
    compliance[u"providerTypes"_s] = providers;
    compliance[u"handActions"_s] = QJsonObject{{u"under10s"_s, figures.HandActions[hbUnder10]},
                                               {u"10to20s"_s, figures.HandActions[hb10To20]},
                                               {u"20sAndOver"_s, figures.HandActions[hb20AndOver]}};
    json[u"compliance"_s] = compliance;
    return json;
}
