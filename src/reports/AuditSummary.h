// The audit summary: one HTML fragment describing a session (place, name, auditor, date, overall
// compliance, compliance per provider type and moment, comment, scratch pads and notes). The
// saved-audits list shows it in the rich-text view and keeps the last one as "auditsummary.htm".
// Every text that came from a person or from the configuration is HTML-escaped.
#pragma once

#include "Types.h"

#include <QString>

class TAuditObj;

// The whole document; empty for a null audit. Each percentage is followed by its 95 % interval,
// and the closing section (BuildResultSection) follows the content. Reads the audit only (the
// facility lookup may normalise a negative facility index to 0, as it does everywhere).
QString BuildAuditSummary(TAuditObj *audit);

// One table row per provider type with graded observations: moments 1 to 5 and the total.
QString BuildProviderRows(const TAuditObj *audit);
// The closing section after the document's own content: the figures that rest on few
// opportunities, and the hand-action times.
QString BuildResultSection(const TAuditObj *audit);
// The comment, scratch pads and notes table.
QString BuildCommentsSection(const TAuditObj *audit);
// Scratch pads of the group heads (items 1, 5, 9, 13) of every page, one row per line.
QString BuildScratchpadRows(const TAuditObj *audit);
// Notes of every item of every page, one row per line.
QString BuildNoteRows(const TAuditObj *audit);

// "---" when nothing is graded, else the percentage rounded half to even and " %".
QString PercentText(const ComplianceSubRecord &sub);
// The 95 % interval of the figure, "(41-93 %)"; empty when nothing is graded.
QString IntervalText(const ComplianceSubRecord &sub);
// bgcolor="colour" for odd row numbers, empty for even ones.
QString ShadeAttribute(int n, const QString &colour);
// Rounds to the nearest integer, a half to the even neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2).
qint64 RoundHalfToEven(double value);

// The provider type's name ("No provider type" when none was chosen) and, when one is stored,
// its letter ("Nurse B"); the letter of a tablet group is stored on the group's first item. Empty
// when the type entry is missing or the letter is no character.
QString ProviderLabel(const TAuditObj &audit, qint32 Page, qint32 Item);

// How long the session ran: from its start to its last recorded change, as "12 m 30 s";
// "---" when the session holds no change after its start.
QString SessionDurationText(const TAuditObj &audit);

// The data folder's copy of the last summary shown.
inline constexpr char16_t AuditSummaryFileName[] = u"auditsummary.htm";
// Replaces "auditsummary.htm" in the data folder with the document (UTF-8 with a byte-order mark,
// so that a browser opening the file reads names correctly). False and *error on failure; the
// previous file then stays.
bool SaveAuditSummary(const QString &html, QString *error = nullptr);
