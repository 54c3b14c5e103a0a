// Names and fixed texts of the main window shared by its topic files.
#pragma once

#include <QColor>
#include <QString>

// Pages of nubostatus.
inline const QString LoginPage = QStringLiteral("Login");
inline const QString StatusPage = QStringLiteral("statuspage");
inline const QString LogsPage = QStringLiteral("Logs");
inline const QString HelpPage = QStringLiteral("helpitem");
inline const QString ReportsPage = QStringLiteral("reports");

// Pages of newaudittab.
inline const QString NewAuditStartTab = QStringLiteral("newAuditStarttab");
inline const QString FacilityTab = QStringLiteral("facilitytab");
inline const QString PcaTab = QStringLiteral("pcatab");
inline const QString AuditorTab = QStringLiteral("auditortab");
inline const QString AuditTypeTab = QStringLiteral("audittypetab");

// Drawers.
inline const QString SavedAuditsDrawer = QStringLiteral("splitview");
inline const QString NewAuditDrawer = QStringLiteral("newAuditPopup");
inline const QString SettingsDrawer = QStringLiteral("setuppopup");

// Colours of the connection strip corvenalconnected.
inline const QColor StripGreen = QColor::fromRgba(0xFF72B654);
inline const QColor StripRed = QColor::fromRgba(0xFFFF0000);
inline const QColor StripOrange = QColor::fromRgba(0xFFFFA500);

// The sign-in page's message after an initial sync that failed.
inline const QString InitialSyncFailedMessage =
    QStringLiteral("Sync Failed. Check username, password and URL.");

// The address the configuration names when no server has been set up.
inline const QString UnconfiguredURL = QStringLiteral("http://127.0.0.1");
