/*
 * Renders the summary HTML into an A4 portrait PDF with 15 mm margins, in memory through a
 * rich-text document, then writes the bytes to the path atomically. An empty result fails with an
 * error text.
 */
#include "AuditSummaryPdf.h"

#include "AtomicFile.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

using namespace Qt::StringLiterals;

bool SaveAuditSummaryPdf(const QString &html, const QString &title, const QString &path,
                         QString *error)
{
    // Drawn into memory first, so that the file is replaced in one step.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(u"oxlet"_s);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        QTextDocument document;
        document.setHtml(html);
        document.print(&writer);
    }
    if (buffer.data().isEmpty()) {
        if (error)
            *error = u"The PDF writer produced no document"_s;
        return false;
    }
    return WriteFileAtomically(path, buffer.data(), error);
}
