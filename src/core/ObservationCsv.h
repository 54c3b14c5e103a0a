// The observations of saved sessions as a CSV file for spreadsheet programs: one row per
// observation, fields quoted as RFC 4180 says, lines ended by CR LF, UTF-8 with a byte-order mark
// so that accents survive the import.
#pragma once

#include "AuditConfiguration.h"
#include "SessionFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// One field: quoted when it holds a comma, a quote or a line break, its quotes doubled. A text
// that a spreadsheet would run as a formula (it begins with =, +, -, @, a tab or a carriage
// return) is kept as text by a leading apostrophe.
QString CsvTextField(const QString &text);

class TObservationCsv
{
public:
    // Names of facilities, units, auditors and provider types come from the configuration.
    explicit TObservationCsv(std::shared_ptr<const TAuditConfiguration> configuration);

    // The columns, in order.
    static QStringList Columns();

    // Adds a row for every observation of the session, in the order of its pages and items.
    void AddSession(const TSessionFile &session);
    int Rows() const { return FRows; }
    // The whole file: byte-order mark, the column line, the rows.
    QByteArray Bytes() const;

private:
    std::shared_ptr<const TAuditConfiguration> FConfiguration;
    QString FText;
    int FRows = 0;
};

struct TCsvExport
{
    int Sessions = 0;
    int Rows = 0;
    // Files that could not be read, with the reason, "name: reason".
    QStringList Skipped;
};

// Reads the session files and writes the CSV of their observations to `target`, replacing it
// whole. False and *error when the file could not be written, or when `proceed`, asked before
// each file, answered false: nothing is written then. Files that do not load are left out and
// named in the result.
bool ExportObservationCsv(const QStringList &files,
                          std::shared_ptr<const TAuditConfiguration> configuration,
                          const QString &target, TCsvExport &result, QString *error = nullptr,
                          const std::function<bool()> &proceed = {});
// The bytes of that file; empty when `proceed` stopped it.
QByteArray ObservationCsvOf(const QStringList &files,
                            std::shared_ptr<const TAuditConfiguration> configuration,
                            TCsvExport &result, const std::function<bool()> &proceed = {});
