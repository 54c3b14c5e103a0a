/*
 * Gives each benchmark a private home per configuration size and server address, with the
 * generated configuration stored as UTF-16 and rewritten only when the file on disk differs. It
 * also fills audit objects through their setters and reads memory figures from /proc/self/status.
 * Homes live in a static hash keyed by size name and address, which UseHome fills and
 * InstalledConfiguration reads. RunBenchmarks creates the Qt core application before Google
 * Benchmark runs anything.
 */
#include "BenchSupport.h"

#include "AtomicFile.h"
#include "AuditObj.h"
#include "Constants.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <memory>

using namespace Qt::StringLiterals;

namespace Bench {

namespace {

struct Home
{
    QTemporaryDir Dir;
    QByteArray Configuration;
};

QHash<QString, std::shared_ptr<Home>> &homes()
{
    static QHash<QString, std::shared_ptr<Home>> map;
    return map;
}

void pointHomeAt(const QString &path)
{
    qputenv("HOME", path.toUtf8());
    qputenv("XDG_CONFIG_HOME", (path + u"/.config"_s).toUtf8());
}

// Takes the first number on the field's line, e.g. "VmRSS:    12345 kB" gives 12345. Matching the
// colon too keeps a field name that begins another from matching. Returns -1 when the file cannot
// be opened, the field is absent or the number does not parse.
qint64 statusKiB(const QByteArray &field)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (!line.startsWith(QByteArray(field + ':')))
            continue;
        bool ok = false;
        const qint64 value =
            line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong(&ok);
        return ok ? value : -1;
    }
    return -1;
}

QString longNote(int item)
{
    // About 420 code units: longer than the 255 that older session files could hold.
    return u"Observation "_s + QString::number(item) +
           u": the nurse entered the side room after the physiotherapist, touched the bed rail "
           u"and the infusion pump, then adjusted the patient's pillow without hand rub. "
           u"Reminded at the door; she used the dispenser on the way out.\r\n"
           u"Dispenser at bed 4 nearly empty, reported to the ward manager. Gloves worn for the "
           u"dressing change were not removed before touching the chart. Ça arrive souvent."_s;
}

} // namespace

// Writes the FF FE mark, then each UTF-16 code unit low byte first, so 'é' (U+00E9) becomes E9 00.
// Characters outside the basic plane are already two code units in QString and come out as a
// surrogate pair.
QByteArray Utf16File(const QString &text)
{
    QByteArray bytes("\xFF\xFE", 2);
    bytes.reserve(2 + text.size() * 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

bool WriteConfiguration(const QByteArray &bytes, QString *error)
{
    return WriteFileAtomically(ConfigurationFilePath(), bytes, error);
}

// The key joins size and address, e.g. "small|" with no address, so one size served by two
// addresses gets two homes. The configuration is generated only when the home is new. On later
// calls the file is rewritten only if its bytes no longer match, so a change made by one benchmark
// does not reach the next.
bool UseHome(const ConfigurationSize &size, QString *error, const QString &serverAddress)
{
    const QString key = size.Name + u'|' + serverAddress;
    std::shared_ptr<Home> &home = homes()[key];
    if (!home) {
        home = std::make_shared<Home>();
        if (!home->Dir.isValid()) {
            *error = u"No temporary folder: "_s + home->Dir.errorString();
            return false;
        }
        home->Configuration = Utf16File(GenerateConfiguration(size, serverAddress));
    }
    pointHomeAt(home->Dir.path());
    QFile current(ConfigurationFilePath());
    if (current.open(QIODevice::ReadOnly) && current.readAll() == home->Configuration)
        return true;
    return WriteConfiguration(home->Configuration, error);
}

// Returns the first home built for this size, whatever its address. The "|" keeps "large" from
// matching "large2|". Returns empty bytes when UseHome has not built one.
QByteArray InstalledConfiguration(const ConfigurationSize &size)
{
    for (auto it = homes().cbegin(); it != homes().cend(); ++it)
        if (it.key().startsWith(size.Name + u'|'))
            return it.value()->Configuration;
    return {};
}

// ClearAll(true) comes first so one audit object can be refilled on each call. On page 1, item 1
// gets HCP 1 + 2 % 8 = 3 and moment 1 + 4 % 5 = 5. Item 2 gets a wash because 3 % 3 == 0, and item
// 4 gets no hand action because 5 % 5 == 0.
void RecordFullSession(TAuditObj &audit, int number)
{
    audit.ClearAll(true);
    audit.setAuditor(number % 50);
    audit.setFacility(0);
    audit.setPatientCareArea(0);
    const QDateTime start(QDate(2024, 6, 11), QTime(8, 30));
    audit.setDate(DateTimeToFloat(QDateTime(start.date(), QTime(0, 0))));
    audit.setTime(DateTimeToFloat(QDateTime(QDate(1899, 12, 30), start.time())));
    audit.setMomentMethod(mmFive_Moments_Method);
    audit.setStartTime(DateTimeToFloat(start));
    audit.setSessionName(u"H0042-24F110830-"_s + QString::number(number));
    for (qint32 page = 1; page <= AuditPages; ++page) {
        audit.setActivePage(page);
        for (qint32 item = 1; item <= ItemsPerPage; ++item) {
            // Items 1, 5, 9 and so on head groups of four and get the staff type, a letter (item 1
            // 'A', item 5 'B') and the scratch pad.
            if ((item - 1) % 4 == 0) {
                audit.SetHCP(item, 1 + (page + item) % 8);
                audit.SetHCPLetter(item, u'A' + (item - 1) / 4);
                audit.SetScratchPadNote(item, u"Group "_s + QString::number(item) +
                                                  u": agency staff, first week on the ward.\r\n"
                                                  u"Asked about the new dispensers."_s);
            }
            audit.SetMomentState(item, 1 + (page * 3 + item) % 5, true);
            if ((page + item) % 5 != 0)
                audit.SetWashState(item, (page + item) % 3 == 0 ? wtWash : wtRub, true);
            audit.SetNote(item, longNote((page - 1) * ItemsPerPage + item));
        }
    }
    audit.setComment(u"Night shift handover; two agency nurses on the ward, one bay closed."_s);
    // The rest of the register: glove changes, as the window records them.
    for (qint32 i = 0; audit.Transactions().size() < 1000; ++i)
        audit.SetGloveState(1 + i % ItemsPerPage, i % 2 == 0);
}

namespace {
// The day lies 0 to 729 days back (n = 1 gives 7919 % 730 = 619), the time runs 7:00 to 18:59, and
// n = 1 records 20 + 37 = 57 observations, within the range 20 to 160.
void recordSavedSession(TAuditObj &audit, int n)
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
} // namespace

// Reads the configuration once and passes it to every audit object. Files for n = 0, 4, 8 and so
// on get .bak. Writing stops at the first failure and leaves the files already written in place.
bool WriteSavedSessions(int count, QString *error)
{
    const auto configuration = TAuditObj::ReadConfiguration();
    for (int n = 0; n < count; ++n) {
        TAuditObj audit(configuration, nullptr);
        recordSavedSession(audit, n);
        const QString ext = n % 4 == 0 ? u".bak"_s : u".nubo"_s;
        if (!audit.SavetoStream(DataFilePath(audit.StoredSessionName() + ext))) {
            *error = u"a session file could not be written"_s;
            return false;
        }
    }
    return true;
}

qint64 ResidentKiB()
{
    return statusKiB("VmRSS");
}

qint64 PeakResidentKiB()
{
    return statusKiB("VmHWM");
}

// Writing "5" to clear_refs resets the kernel's peak resident figure. Returns true only when the
// open succeeds and exactly one byte is written.
bool ResetPeakResident()
{
    QFile clearRefs(u"/proc/self/clear_refs"_s);
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

// The lambda copies fn and size, so the registered benchmark outlives this loop. For example,
// "Reload" registers "Reload/small", "Reload/large", "Reload/large2" and "Reload/large4". tune
// runs after the unit is set, so it may change the unit.
void RegisterPerSize(const char *name,
                     const std::function<void(benchmark::State &, const ConfigurationSize &)> &fn,
                     const std::function<void(benchmark::internal::Benchmark *)> &tune)
{
    for (const ConfigurationSize &size : AllSizes()) {
        const std::string full = std::string(name) + '/' + size.Name.toStdString();
        benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(
            full.c_str(), [fn, size](benchmark::State &state) { fn(state, size); });
        b->Unit(benchmark::kMillisecond);
        if (tune)
            tune(b);
    }
}

// benchmark::Initialize removes the flags it knows from argc and argv. Any arguments left over
// make the program return 1 before any benchmark runs.
int RunBenchmarks(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace Bench
