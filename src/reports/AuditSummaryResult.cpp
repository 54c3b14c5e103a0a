// The summary's closing section, after the compliance table and the notes: which figures rest on
// few opportunities, and how long the timed hand actions took.
#include "AuditSummary.h"

#include "AuditObj.h"
#include "ComplianceInterval.h"
#include "SessionResult.h"

using namespace Qt::StringLiterals;

namespace {

// The title is inserted as markup, without escaping. It spans both columns and has a grey rule
// below it.
QString headingRow(const QString &title)
{
    return u"\t<tr>\t  <td colspan=\"2\" style=\"border-bottom: 1px solid #C0C0C0\"><b><font "
           u"face=\"Arial\" size=\"2\">"_s %
           title % u"</font></b></td>\t</tr>"_s;
}

QString noteRow(const QString &text)
{
    // The text is HTML-escaped, so a '<' or '&' in it shows as typed.
    return u"\t<tr>\t  <td colspan=\"2\"><font face=\"Arial\" size=\"2\" color=\"#808080\">"_s %
           text.toHtmlEscaped() % u"</font></td>\t</tr>"_s;
}

QString valueRow(const QString &label, const QString &value)
{
    // Both texts are escaped. The label column is 200 wide and grey, and the value sits beside it.
    return u"\t<tr>\t  <td width=\"200\"><font face=\"Arial\" size=\"2\" color=\"#808080\">"_s %
           label.toHtmlEscaped() % u"</font></td>\t  <td><font face=\"Arial\" size=\"2\">"_s %
           value.toHtmlEscaped() % u"</font></td>\t</tr>"_s;
}

QString gapRow()
{
    // A non-breaking space keeps an otherwise empty row one line high.
    return u"\t<tr>\t  <td colspan=\"2\">&nbsp;</td>\t</tr>"_s;
}

QString opportunitiesText(qint32 count)
{
    // 1 gives "1 opportunity"; 0 and every other count take the plural.
    return QString::number(count) + (count == 1 ? u" opportunity"_s : u" opportunities"_s);
}

QString fewRows(const TSessionResult &result)
{
    QString html;
    // Rows come out in this order: overall, then moments, then providers. Only figures marked Few
    // are listed.
    QList<TResultFigure> figures{result.Overall};
    figures += result.Moments;
    figures += result.Providers;
    for (const TResultFigure &figure : figures)
        if (figure.Few)
            html += valueRow(figure.Name, opportunitiesText(figure.Opportunities));
    const QString threshold = QString::number(FewOpportunitiesThreshold);
    // An empty result means no figure was marked Few, so a single reassuring note replaces the
    // list.
    if (html.isEmpty())
        return noteRow(u"Every figure rests on "_s + threshold + u" or more opportunities."_s);
    // The explaining note comes first, followed by the listed figures.
    return noteRow(u"These figures rest on fewer than "_s + threshold +
                   u" opportunities; read them with their interval:"_s) +
           html;
}

QString handActionRows(const THandActionTimes &times)
{
    // With nothing timed, a single note stands in for the three rows.
    if (times.Timed == 0)
        return noteRow(HandActionText(times));
    // "Reached" counts against Timed, so 6 reached of 8 timed shows "6 of 8".
    return valueRow(u"Timed :"_s, QString::number(times.Timed)) +
           valueRow(u"Median :"_s, SecondsText(times.MedianSeconds)) +
           valueRow(u"Reached "_s + SecondsText(HandActionTargetSeconds) + u" :"_s,
                    QString::number(times.ReachedTarget) + u" of "_s +
                        QString::number(times.Timed));
}

} // namespace

QString BuildResultSection(const TAuditObj *audit)
{
    // A null audit yields an empty string, and the page then has no closing section.
    if (!audit)
        return QString();
    const TSessionResult result = BuildSessionResult(*audit);
    // Five-pixel spacer cells on each side inset the inner table, which holds the heading, note,
    // value and gap rows.
    return u"<div align=\"center\">"
           u"<table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">\t<tr>"
           u"\t\t<td width=\"5\">&nbsp;</td>\t\t<td>"
           u"<table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">"_s %
           headingRow(u"Reading the Figures"_s) %
           noteRow(u"The range in brackets after a percentage is its 95 % confidence interval: "
                   u"where the true compliance most likely lies."_s) %
           fewRows(result) % gapRow() % headingRow(u"Hand-Action Time"_s) %
           handActionRows(result.HandActions) % gapRow() %
           u"</table>\t\t</td>\t\t<td width=\"5\">&nbsp;</td>\t</tr></table></div>"_s;
}

QString IntervalText(const ComplianceSubRecord &sub)
{
    const QString interval = FormatIntervalPercent(sub.Pass, sub.total);
    // An empty interval gives an empty string, not a bare pair of parentheses.
    return interval.isEmpty() ? QString() : u'(' + interval + u')';
}
