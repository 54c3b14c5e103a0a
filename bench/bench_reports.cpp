// The reports page's work: 2,000 saved sessions of a hospital network (waiting for upload and set
// aside, 20 to 160 observations each, over two years) read from the data folder and totalled per
// unit and month and per week. The session files are generated here, once per run, through the
// audit object's own setters and writer.
#include "BenchSupport.h"

#include "AuditObj.h"
#include "Constants.h"
#include "SessionTotals.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;
using Bench::ConfigurationSize;

namespace {

constexpr int SessionCount = 2000;

// Session n: a unit among the first five facilities' first four, an auditor among twenty, a day
// in the two years before March 2026, and 20 to 160 observations with notes and timed actions.
void recordSession(TAuditObj &audit, int n)
{
    const QDate day = QDate(2026, 3, 1).addDays(-((n * 7919) % 730));
    audit.setAuditor(n % 20);
    audit.setFacility(n % 5);
    audit.setPatientCareArea((n / 5) % 4);
    audit.setDate(DateTimeToFloat(QDateTime(day, QTime(0, 0))));
    audit.setTime(DateTimeToFloat(QDateTime(QDate(1899, 12, 30), QTime(7 + n % 12, n % 60))));
    audit.setMomentMethod(mmFive_Moments_Method);
    audit.setStartTime(DateTimeToFloat(QDateTime(day, QTime(7, 0))));
    audit.setSessionName(u"H%1-bench-%2"_s.arg(n % 20 + 1, 4, 10, QChar(u'0')).arg(n));
    const int observations = 20 + (n * 37) % 141;
    for (int i = 0; i < observations; ++i) {
        const qint32 item = i % ItemsPerPage + 1;
        audit.setActivePage(i / ItemsPerPage + 1);
        if (item % 4 == 1) {
            audit.SetHCP(item, 1 + (n + i) % 8);
            audit.SetHCPLetter(item, u'A' + (i / 4) % 26);
        }
        const qint32 moment = (i * 3 + n) % 5 + 1;
        audit.SetMomentState(item, moment, true);
        if ((n + i) % 4 != 0)
            audit.SetWashState(item, (n + i) % 3 == 0 ? wtWash : wtRub, true);
        if (moment == 1 || moment == 4) {
            audit.SetTimeStart(item);
            audit.SetTimeEnd(item, 4 + (n * i) % 30);
        }
        if (i % 7 == 0)
            audit.SetNote(item, u"Reminded at the door; used the dispenser on the way out."_s);
    }
}

// The sessions in the current home's data folder; a quarter set aside after upload.
bool generateSessions(QString *error)
{
    const auto configuration = TAuditObj::ReadConfiguration();
    for (int n = 0; n < SessionCount; ++n) {
        TAuditObj audit(configuration, nullptr);
        recordSession(audit, n);
        const QString ext = n % 4 == 0 ? u".bak"_s : u".nubo"_s;
        if (!audit.SavetoStream(DataFilePath(audit.StoredSessionName() + ext))) {
            *error = u"a session file could not be written"_s;
            return false;
        }
    }
    return true;
}

void SessionTotals(benchmark::State &state, const ConfigurationSize &size)
{
    QString error;
    if (!Bench::UseHome(size, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    static bool generated = false;
    if (!generated && !(generated = generateSessions(&error))) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    qint64 bytes = 0;
    size_t sessions = 0;
    for (auto _ : state) {
        const QStringList files = SavedSessionFiles(DataFolder());
        const TSessionCollection collection = ReadSessions(files);
        const auto perUnit = TotalsPerUnit(collection.Sessions, TReportFilter(), rpMonth);
        const auto perWeek = TotalsPerPeriod(collection.Sessions, TReportFilter(), rpWeek);
        benchmark::DoNotOptimize(perUnit.data());
        benchmark::DoNotOptimize(perWeek.data());
        sessions = collection.Sessions.size();
        if (sessions != SessionCount || !collection.Unreadable.empty()) {
            state.SkipWithError("the generated sessions did not all read back");
            return;
        }
        if (bytes == 0)
            for (const QString &file : files)
                bytes += QFileInfo(file).size();
    }
    state.counters["sessions"] = static_cast<double>(sessions);
    state.counters["files_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char **argv)
{
    // The sessions do not depend on the configuration's size: measured once, on the large one.
    benchmark::RegisterBenchmark("SessionTotals/large",
                                 [](benchmark::State &state) {
                                     SessionTotals(state, Bench::LargeSize());
                                 })
        ->Unit(benchmark::kMillisecond);
    return Bench::RunBenchmarks(argc, argv);
}
