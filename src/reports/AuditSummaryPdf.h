// The audit summary saved as a PDF document, for a unit's files or a meeting: Qt's own PDF writer
// lays out the same HTML the summary page shows, on A4 pages.
#pragma once

#include <QString>

// Writes the document to `path`, replacing any file of that name whole; the title goes into the
// document's properties. False and *error when it could not be written: a previous file then
// stays as it was.
bool SaveAuditSummaryPdf(const QString &html, const QString &title, const QString &path,
                         QString *error = nullptr);
