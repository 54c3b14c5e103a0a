// The summary document: header, details and totals, and the compliance table.
#include "AuditSummary.h"

#include "AuditObj.h"
#include "DateTimeFloat.h"
#include "SessionResult.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

// The moment list may hold fewer than five entries: a missing one reads as an empty abbreviation.
QString momentAbbreviation(const TAuditObj &audit, int moment)
{
    const auto &moments = audit.MomentList();
    // Moments are numbered from 1; out-of-range numbers and null entries give an empty
    // abbreviation, which every caller takes as "moment not shown".
    if (moment < 1 || static_cast<size_t>(moment) > moments.size() || !moments[moment - 1])
        return QString();
    return moments[moment - 1]->Abbreviation();
}

QString spacerRow()
{
    // The first cell's 63 % matches the details column, so the two columns of the header line up.
    return u"\t<tr>"
           u"\t\t<td width=\"63%\">&nbsp;</td>"
           u"\t\t<td>&nbsp;</td>"
           u"\t</tr>"_s;
}

// A grey label and its value in the details column.
QString detailPair(const QString &label, const QString &value)
{
    // The value is inserted as given: callers escape person-entered text before passing it, and
    // the session name arrives already escaped.
    return u"\t\t\t\t<td width=\"141\" height=\"18\">"
           u"\t\t\t\t<font face=\"Arial\" size=\"2\" color=\"#808080\">&nbsp;"_s %
           label % u"</font></td>\t\t\t\t<td height=\"18\"><font face=\"Arial\" size=\"2\">"_s %
           value % u"</font></td>"_s;
}

QString observerPair(const QString &name)
{
    return u"\t\t\t\t<td width=\"141\" height=\"18\"><font face=\"Arial\" size=\"2\" "
           u"color=\"#808080\">&nbsp;Observer :</font></td>"
           u"\t\t\t\t<td height=\"18\"><font face=\"Arial\" size=\"2\"><font face=\"Arial\" "
           u"size=\"2\">"_s %
           name % u"</font></td>"_s;
}

QString nextDetailRow()
{
    // The details table opens its first row and closes its last, so each pair after the first must
    // be preceded by this row break.
    return u"\t\t\t</tr>\t\t\t<tr>"_s;
}

// The audit's date and its time of day, in the English form "Tue Mar 05, 2024 14:07:09".
QString sessionDateText(const TAuditObj &audit)
{
    // Date and time of day are stored as separate date-time numbers; the date of one and the time
    // of the other make the shown moment, and the C locale keeps day and month names in English
    // whatever the system locale.
    const QDateTime when(FloatToDateTime(audit.Date()).date(),
                         FloatToDateTime(audit.Time()).time());
    return QLocale::c().toString(when, u"ddd MMM dd, yyyy HH:mm:ss"_s);
}

QString detailsColumn(TAuditObj &audit, const QString &sessionName)
{
    // Opens the header row and its left cell but leaves the row open; totalsColumn closes it, so
    // the two must be joined in this order.
    return u"\t<tr>"
           u"\t\t<td width=\"63%\">"
           u"\t\t<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\" "
           u"id=\"table9\">"
           u"\t\t\t<tr>"_s %
           detailPair(u"Facility :"_s, audit.GetFacilityName().toHtmlEscaped()) % nextDetailRow() %
           detailPair(u"Patient Care Area :"_s, audit.GetPatientCareAreaName().toHtmlEscaped()) %
           nextDetailRow() % detailPair(u"Session Name :"_s, sessionName) % nextDetailRow() %
           observerPair(audit.GetAuditorName(audit.Auditor()).toHtmlEscaped()) % nextDetailRow() %
           detailPair(u"Date :"_s, sessionDateText(audit)) %
           u"\t\t\t</tr>"
           u"\t\t</table>"
           u"\t\t</td>"_s;
}

QString countCell(qint32 count)
{
    return u"\t\t\t\t<td height=\"18\" align=\"right\"><font face=\"Arial\" size=\"2\">"_s %
           QString::number(count) % u"</td>"_s;
}

// The interval after the overall percentage, in grey; nothing when nothing is graded.
QString totalInterval(const ComplianceSubRecord &total)
{
    const QString interval = IntervalText(total);
    if (interval.isEmpty())
        return QString();
    return u"<font face=\"Arial\" size=\"2\" color=\"#808080\">&nbsp;"_s % interval % u"</font>"_s;
}

QString totalsColumn(const TAuditObj &audit, const TComplianceObj &t)
{
    // The percentage is rounded half to even (62.5 gives 62). The Active and Complete Observations
    // rows both show t.total.total.
    return u"\t\t<td valign=\"bottom\">"
           u"\t\t<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\" "
           u"id=\"table10\">"
           u"\t\t\t<tr>"
           u"\t\t\t\t<td width=\"157\" height=\"18\" align=\"left\">"
           u"\t\t\t\t<font face=\"Arial\" size=\"2\" color=\"#808080\">&nbsp;Compliance :</font>"
           u"</td>"
           u"\t\t\t\t<td height=\"18\" align=\"right\"><font face=\"Arial\" size=\"2\">"_s %
           QString::number(RoundHalfToEven(t.total.Percentage)) % u"%</font>"_s %
           totalInterval(t.total) %
           u"</td>"
           u"\t\t\t</tr>\t\t\t<tr>"
           u"\t\t\t\t<td width=\"157\" height=\"18\" align=\"left\"><font face=\"Arial\" "
           u"size=\"2\" color=\"#808080\">&nbsp;Active :"
           u"\t\t\t\t</font></td>"_s %
           countCell(t.total.total) %
           u"\t\t\t</tr>\t\t\t<tr>"
           u"\t\t\t\t<td width=\"157\" height=\"18\" align=\"left\">"
           u"\t\t\t\t<font face=\"Arial\" size=\"2\" color=\"#808080\">&nbsp;Complete "
           u"Observations :"
           u"\t\t\t\t</font></td>"_s %
           countCell(t.total.total) %
           u"\t\t\t</tr>\t\t\t<tr>"
           u"\t\t\t\t<td width=\"157\" height=\"18\" align=\"left\">"
           u"\t\t\t\t<font face=\"Arial\" size=\"2\" color=\"#808080\">&nbsp;Duration :"
           u"\t\t\t\t</font></td>"
           u"\t\t\t\t<td height=\"18\" align=\"right\">"
           u"\t\t\t\t<font face=\"Arial\" size=\"2\">"_s %
           SessionDurationText(audit) %
           u"</font>"
           u"\t\t\t\t</td>"
           u"\t\t\t</tr>"
           u"\t\t\t</table>"
           u"\t\t</td>"
           u"\t</tr>"_s;
}

QString thinRow()
{
    // A 5-pixel gap between the header block and the compliance table.
    return u"\t<tr>"
           u"\t\t<td width=\"63%\" height=\"5\"></td>"
           u"\t\t<td height=\"5\">"
           u"\t\t</td>"
           u"\t</tr>"_s;
}

// A moment's heading: a narrow gap cell, then the black cell with the abbreviation. The fifth
// moment's fragments carry an indentation of their own.
QString momentHeading(const QString &gapIndent, const QString &indent, const QString &abbreviation)
{
    // A 10-wide gap cell plus the black cell spanning four columns make five columns, the same
    // five that figureCells writes per moment; the caller closes the black cell.
    return gapIndent % u"<td align=\"left\" width=\"10\">"_s % indent %
           u"<td style=\"border-left-width: 1px; border-right-width: 1px; border-top-width: 1px; "
           u"\" align=\"left\" bgcolor=\"#000000\" colspan=\"4\">"_s %
           indent % u"<font face=\"Arial\" size=\"2\" color=\"#FFFFFF\">"_s %
           abbreviation.toHtmlEscaped() % u"</font>"_s;
}

// Headings over the moments that have an abbreviation; an empty placeholder of the same five
// columns otherwise.
QString momentHeadings(const TAuditObj &audit)
{
    QString html;
    // Every moment takes five columns whether or not it is shown, so the provider rows below stay
    // aligned with these headings.
    for (int moment = 1; moment <= 4; ++moment) {
        const QString abbreviation = momentAbbreviation(audit, moment);
        if (abbreviation.isEmpty())
            html += u"\t\t\t\t<td colspan=\"5\">\t\t\t\t</td>"_s;
        else
            html += momentHeading(u"\t\t\t\t\t"_s, u"\t\t\t\t\t"_s, abbreviation) %
                    u"\t\t\t\t\t</td>"_s;
    }
    const QString fifth = momentAbbreviation(audit, 5);
    if (fifth.isEmpty())
        html += u"\t\t\t\t<td colspan=\"5\">"_s;
    else
        html += momentHeading(u"\t\t  \t"_s, u"\t\t\t\t"_s, fifth);
    // One closing tag serves both branches of the fifth moment.
    html += u"\t\t\t\t</td>"_s;
    return html;
}

QString complianceTable(const TAuditObj &audit)
{
    // The header row holds HCP, the moment headings and Total; then a thin row, the provider rows
    // and a blank row. The outer cell opened here stays open: BuildAuditSummary closes it after
    // the comments section, which therefore sits inside it.
    return u"\t<tr>"
           u"\t\t<td width=\"100%\" height=\"23\" colspan=\"2\">"
           u"\t\t\t<table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" "
           u"id=\"table8\">"
           u"\t\t\t\t<tr>"
           u"\t\t\t\t\t<td style=\"border-left-width: 1px; border-right-width: 1px; "
           u"border-top-width: 1px; \" bgcolor=\"#000000\">"
           u"\t\t\t\t\t<p align=\"left\">"
           u"\t   \t                        <font face=\"Arial\" size=\"2\" color=\"#FFFFFF\">"
           u"\t\t\t\t\t&nbsp;HCP</font>"_s %
           momentHeadings(audit) %
           // The colour is written "#000000": a doubled "#" is no colour to the rich-text view,
           // which would leave the white heading on white.
           u"\t\t\t\t\t<td align=\"left\" width=\"10\">"
           u"       <td style=\"border-left-width: 1px; border-right-width: 1px; "
           u"border-top-width: 1px; \" align=\"left\" bgcolor=\"#000000\" colspan=\"4\">"
           u"\t\t\t\t\t<font face=\"Arial\" size=\"2\" color=\"#FFFFFF\">Total&nbsp; </font></td>"
           u"\t\t\t\t</tr>"
           u"\t\t\t\t<tr><td colspan=\"30\" height=\"5\"></td></tr>"_s %
           BuildProviderRows(&audit) %
           u"\t\t\t\t<tr>"
           u"\t\t\t\t\t<td colspan=\"30\">&nbsp;</td>"
           u"\t\t\t\t</tr>"
           u"\t\t\t\t</table>"_s;
}

QString footnote()
{
    // A grey note under the whole table, followed by an empty row.
    return u"\t\t\t\t<table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">"
           u"\t\t\t\t\t<tr>"
           u"\t\t\t\t\t\t<td width=\"63\">"
           u"\t\t\t\t\t\t<font face=\"Arial\" size=\"2\" color=\"#808080\">Note :</font></td>"
           u"\t\t\t\t\t\t<td><font face=\"Arial\" size=\"2\" color=\"#808080\">Only Observed "
           u"Health Care Providers are Shown.</font></td>"
           u"\t\t\t\t\t</tr>"
           u"\t\t\t\t\t<tr>"
           u"\t\t\t\t\t\t<td width=\"63\">&nbsp;</td>"
           u"\t\t\t\t\t\t<td>&nbsp;</td>"
           u"\t\t\t\t\t</tr>"
           u"</table>"_s;
}

// The interval under a percentage of the compliance table, in grey.
QString percentInterval(const ComplianceSubRecord &m)
{
    // The interval goes on a line of its own under the percentage; nothing is added when the
    // figure has no grades.
    const QString interval = IntervalText(m);
    return interval.isEmpty() ? QString()
                              : u"<br><font color=\"#808080\">"_s % interval % u"</font>"_s;
}

// The five cells of one moment (or the total) in a provider row.
QString figureCells(const ComplianceSubRecord &m)
{
    // Gap, percentage with interval, spacer, the count as "Pass of total" (7 of 9), and a narrow
    // closing cell; PercentText shows "---" when the total is 0.
    return u"<td align=\"right\" width=\"10\" bgcolor=\"#FFFFFF\">&nbsp;</td>"
           u"<td align=\"right\" width=\"70\"><font face=\"Arial\" size=\"1\">"_s %
           PercentText(m) % percentInterval(m) %
           u"</font></td>"
           u"<td align=\"right\" width=\"3\">&nbsp;</td>"
           u"<td align=\"right\" width=\"60\"><font face=\"Arial\" size=\"1\">"_s %
           QString::number(m.Pass) % u" of "_s % QString::number(m.total) %
           u"&nbsp;</font></td>"
           u"<td align=\"left\" width=\"1\"></td>"_s;
}

} // namespace

QString BuildAuditSummary(TAuditObj *audit)
{
    if (!audit)
        return QString();
    // Index -1 rather than a type index; its total feeds the totals column.
    const TComplianceObj t = audit->GetCompliance(-1);
    // Escaped once and used in both the heading and the details, which insert it without escaping
    // again.
    const QString sessionName = audit->ShownSessionName().toHtmlEscaped();
    // Outer table with 5-wide margins, then the inner table: spacer, heading, spacer, details and
    // totals row, thin row, compliance table, comments; the footnote follows, and the closing
    // section comes after the closing div.
    return u"<div align=\"center\">"
           u"<table border=\"0\" width=\"100%\" id=\"table2\" cellspacing=\"0\" cellpadding=\"0\">"
           u"\t<tr>"
           u"\t\t<td width=\"5\">&nbsp;</td>"
           u"\t\t<td>"
           u"<table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" id=\"table6\">"_s %
           spacerRow() %
           u"\t<tr>"
           u"\t\t<td colspan=\"3\">&nbsp;<font face=\"Arial\" size=\"2\"><b>Audit Summary for "_s %
           sessionName % u"</b></font></td>\t</tr>"_s % spacerRow() %
           detailsColumn(*audit, sessionName) % totalsColumn(*audit, t) % thinRow() %
           complianceTable(*audit) % BuildCommentsSection(audit) %
           u"\t\t</td>"
           u"\t</tr>"
           u"\t</table>"_s %
           footnote() %
           u"\t\t</td>"
           u"\t\t<td width=\"5\">&nbsp;</td>"
           u"\t</tr>"
           u" </table>"
           u"</div>"_s %
           BuildResultSection(audit);
}

QString BuildProviderRows(const TAuditObj *audit)
{
    if (!audit)
        return QString();
    QString html;
    int row = 0;
    const auto &types = audit->HCPTypeList();
    // The same index addresses both the type list and GetCompliance; null entries and types with
    // no graded observations are skipped.
    for (size_t i = 0; i < types.size(); ++i) {
        if (!types[i])
            continue;
        const TComplianceObj c = audit->GetCompliance(static_cast<qint32>(i));
        if (c.total.total == 0)
            continue;
        // Counts only rows written, so shading alternates over visible rows and the first one is
        // shaded.
        ++row;
        html += u"<tr "_s % ShadeAttribute(row, u"#F7F7F7"_s) %
                u"><td height=\"18\"><font face=\"Arial\" size=\"2\"><b>"_s %
                ProviderTypeName(*audit, static_cast<qint32>(i)).toHtmlEscaped() %
                u"</b></font></td>"_s;
        const ComplianceSubRecord *moments[] = {&c.M1, &c.M2, &c.M3, &c.M4};
        for (int moment = 1; moment <= 4; ++moment) {
            // The same test as the headings, so each moment's cells fall under its heading or its
            // empty placeholder.
            if (momentAbbreviation(*audit, moment).isEmpty())
                html += u"\t\t\t\t<td colspan=\"5\">\t\t\t\t</td>"_s;
            else
                html += figureCells(*moments[moment - 1]);
        }
        // The fifth moment's figures stand under its heading whenever the heading is shown.
        if (momentAbbreviation(*audit, 5).isEmpty())
            html += u"<td align=\"right\"></td><td align=\"right\"></td><td align=\"right\"></td>"
                    u"<td align=\"right\"></td><td align=\"left\"></td>"_s;
        else
            html += figureCells(c.M5);
        // The total column is written for every row, moments shown or not.
        html += figureCells(c.total) % u"</tr>"_s;
    }
    return html;
}
