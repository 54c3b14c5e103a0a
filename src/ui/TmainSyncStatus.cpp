// The sync status panel of the settings drawer: the organisation, the server address and the
// time of the last successful sync.
#include "Tmain.h"

#include "ConfigFile.h"
#include "Constants.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace {
const QColor LastSyncRed = QColor::fromRgba(0xFFFF0000);
const QColor LastSyncDarkGrey = QColor::fromRgba(0xFFA9A9A9);
} // namespace

QString Tmain::LastSyncText(TDateTime value)
{
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(FloatToDateTime(value), u"ddd MMM dd, yyyy hh:mm AP"_s);
}

void Tmain::setLastsynclabel(const QString &text, const QColor &colour)
{
    if (FLastsynclabel == text && FLastsynclabelColor == colour)
        return;
    FLastsynclabel = text;
    FLastsynclabelColor = colour;
    Q_EMIT lastsynclabelChanged();
}

void Tmain::ShowAccountDetails()
{
    FCorvenalurllabel = fAuditObj->Account().HostName;
    FLicensedtoorganization = fAuditObj->Company();
    Q_EMIT accountDetailsChanged();
    ShowLastSync();
}

void Tmain::ShowLastSync()
{
    QString error;
    const IniDocument ini = ConfigFile::Read(&error);
    if (!error.isEmpty())
        return;
    const TDateTime last = ini.ReadFloat(u"Sync"_s, u"Last"_s, 0);
    if (last == 0) {
        setLastsynclabel(u"Never"_s, FLastsynclabelColor);
        return;
    }
    // A value that names no date cannot be shown; the label stays as it was.
    if (!FloatToDateTime(last).isValid())
        return;
    const bool stale = Now() - last > LastSyncWarningDays;
    setLastsynclabel(LastSyncText(last), stale ? LastSyncRed : LastSyncDarkGrey);
}
