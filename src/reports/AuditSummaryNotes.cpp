// The summary's comments section: the session comment, the scratch pads and the notes, each
// line in a row of its own beside the provider it belongs to.
#include "AuditSummary.h"

#include "AuditObj.h"
#include "SessionResult.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

constexpr int GroupSize = 4;

// Lines as the windows' memos store them, separated by CR LF, LF or CR; a final line break
// closes the last line rather than starting an empty one.
QStringList textLines(const QString &text)
{
    static const QRegularExpression lineBreak(u"\r\n|\r|\n"_s);
    QStringList lines = text.split(lineBreak);
    if (text.endsWith(u'\n') || text.endsWith(u'\r'))
        lines.removeLast();
    return lines;
}

QString textRows(const QString &label, const QString &text)
{
    const QStringList lines = textLines(text);
    QString html;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        html += u"\t<tr>"_s;
        if (i == 0)
            html += u"\t  <td width=\"200\"><font face=\"Arial\" size=\"2\" color=\"#808080\">"_s %
                    label.toHtmlEscaped() % u"</font></td>"_s;
        else
            html += u"\t  <td width=\"200\"><font face=\"Arial\" size=\"2\" "
                    u"color=\"#808080\"><font></td>"_s;
        html += u"\t  <td><font face=\"Arial\" size=\"2\" color=\"#808080\">"_s %
                lines.at(i).toHtmlEscaped() % u"</font></td>\t</tr>"_s;
    }
    return html;
}

template<typename ReadText>
QString rowsOfPages(const TAuditObj &audit, int itemStep, ReadText readText)
{
    QString html;
    for (qint32 page = 1; page <= AuditPages; ++page) {
        for (qint32 item = 1; item <= ItemsPerPage; item += itemStep) {
            const QString text = readText(page, item);
            if (!text.isEmpty())
                html += textRows(ProviderLabel(audit, page, item), text);
        }
    }
    return html;
}

} // namespace

QString ProviderLabel(const TAuditObj &audit, qint32 Page, qint32 Item)
{
    const QString name = ProviderTypeName(audit, audit.GetHCPType(Page, Item));
    if (name.isEmpty())
        return QString();
    // In the tablet layout the provider's letter, like its type, is kept on the group's first
    // item; a note on another item of the group belongs to that same provider.
    const qint32 letterItem =
        audit.SingleObservationMode() ? Item : ((Item - 1) / GroupSize) * GroupSize + 1;
    const qint32 letter = audit.GetHCPLetter(Page, letterItem);
    if (letter == 0)
        return name;
    if (letter < 0 || letter > 0xFFFF || QChar::isSurrogate(static_cast<char32_t>(letter)))
        return QString();
    return name % u' ' % QChar(static_cast<char16_t>(letter));
}

QString BuildScratchpadRows(const TAuditObj *audit)
{
    if (!audit)
        return QString();
    return rowsOfPages(*audit, GroupSize, [audit](qint32 page, qint32 item) {
        return audit->GetScratchPadNote(page, item);
    });
}

QString BuildNoteRows(const TAuditObj *audit)
{
    if (!audit)
        return QString();
    return rowsOfPages(*audit, 1,
                       [audit](qint32 page, qint32 item) { return audit->GetNotes(page, item); });
}

QString BuildCommentsSection(const TAuditObj *audit)
{
    if (!audit)
        return QString();
    const QString gapRow = u"\t<tr height=\"5\">\t  <td colspan=\"2\"></td>\t</tr>"_s;
    QString html =
        u"<table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">"
        u"\t<tr>"
        u"\t  <td colspan=\"2\" style=\"border-left-width: 1px; border-right-width: 1px; "
        u"border-top-width: 1px; border-bottom: 1px solid #C0C0C0\"><b><font "
        u"face=\"Arial\" size=\"2\">Comments and Observation Notes</font></b></td>"
        u"\t</tr>"_s %
        gapRow;
    const QString comment = audit->Comment();
    if (!comment.isEmpty()) {
        // A comment keeps the lines it was typed in.
        QStringList lines = textLines(comment);
        for (QString &line : lines)
            line = line.toHtmlEscaped();
        html +=
            u"\t<tr>\t  <td colspan=\"2\"><font face=\"Arial\" size=\"2\" color=\"#808080\">"_s %
            lines.join(u"<br>"_s) % u"</font></td>\t</tr>"_s % gapRow;
    }
    html += BuildScratchpadRows(audit) % BuildNoteRows(audit) %
            u"\t<tr>\t  <td colspan=\"2\">&nbsp;</td>\t</tr></table>"_s;
    return html;
}
