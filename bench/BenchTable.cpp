// oxlet-bench-table: reads the JSON reports of the benchmark programs and prints one Markdown
// table: a row per measurement, a column per configuration size, the growth at each doubling of
// the large configuration, and the target where one is set. Times are wall-clock milliseconds
// with the processor time in brackets: on a shared machine the wall clock includes waiting for
// a processor, so growth is computed from processor time. Repeated runs count by their median.
//
//   oxlet-bench-table report.json...
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QStringList Sizes = {u"small"_s, u"large"_s, u"large2"_s, u"large4"_s};

struct Row
{
    QString Label;           // shown in the first column
    QString Name;            // benchmark name before "/<size>"
    QString Counter;         // empty: the time per iteration in ms; else that counter
    QString Unit;            // "ms", "MB" or "x"
    double Target = 0;       // for the large configuration; 0 when none is set
    QString CpuCounter = {}; // where the processor time is a counter, not the report's
};

struct Value
{
    double Shown = 0;
    std::optional<double> Cpu;
};

const QList<Row> Rows = {
    {u"configuration file size"_s, u"IniFloor"_s, u"file_MB"_s, u"MB"_s},
    {u"read bytes + decode UTF-16 (floor)"_s, u"IniFloor"_s, {}, u"ms"_s},
    {u"IniDocument::Load"_s, u"IniDocumentLoad"_s, {}, u"ms"_s},
    {u"IniDocument::Load / floor"_s, {}, {}, u"x"_s},
    {u"Reload"_s, u"Reload"_s, {}, u"ms"_s, 60},
    {u"GetAuditorByName"_s, u"GetAuditorByName"_s, {}, u"ms"_s},
    {u"FindAuditorIndexByUsername"_s, u"FindAuditorIndexByUsername"_s, {}, u"ms"_s},
    {u"HashPassword"_s, u"HashPassword"_s, {}, u"ms"_s},
    {u"sign-in check (the three above)"_s, u"SignInCheck"_s, {}, u"ms"_s, 60},
    {u"sign-in with the account save"_s, u"SignInWithSave"_s, {}, u"ms"_s},
    {u"load one custom audit"_s, u"CustomAuditLoad"_s, {}, u"ms"_s},
    {u"save a full session (SavetoStream)"_s, u"SessionSave"_s, {}, u"ms"_s, 5},
    {u"load a full session (LoadFromStream)"_s, u"SessionLoad"_s, {}, u"ms"_s, 5},
    {u"index entry of a finished session"_s, u"WriteAuditHeader"_s, {}, u"ms"_s},
    {u"Start tapped in the new-audit drawer"_s, u"StartTap"_s, {}, u"ms"_s},
    {u"Stop tapped in the audit window (a full session)"_s, u"StopTap"_s, {}, u"ms"_s},
    {u"ConvertAuditToSync"_s, u"ConvertAuditToSync"_s, {}, u"ms"_s},
    {u"BuildAuditSummary"_s, u"BuildAuditSummary"_s, {}, u"ms"_s},
    {u"UploadAudits, 200 sessions, loopback"_s, u"UploadAudits"_s, {}, u"ms"_s, 10000},
    {u"read and total 2,000 saved sessions"_s, u"SessionTotals"_s, {}, u"ms"_s, 1000},
    {u"start to first frame (offscreen)"_s,
     u"FirstFrame"_s,
     {},
     u"ms"_s,
     1000,
     u"program_cpu_ms"_s},
    {u"program resident at first frame"_s, u"FirstFrame"_s, u"program_resident_MB"_s, u"MB"_s, 60},
    {u"Reports pressed to its figures, 2,000 sessions"_s,
     u"ReportsPage"_s,
     {},
     u"ms"_s,
     0,
     u"reports_cpu_ms"_s},
    {u"program resident, Reports page open"_s, u"ReportsPage"_s, u"reports_resident_MB"_s, u"MB"_s},
    {u"added by opening the Reports page"_s, u"ReportsPage"_s, u"reports_added_MB"_s, u"MB"_s},
    {u"program peak resident at first frame"_s, u"FirstFrame"_s, u"program_peak_MB"_s, u"MB"_s},
    {u"resident, configuration loaded (core)"_s, u"ResidentMemory"_s, u"loaded_MB"_s, u"MB"_s},
    {u"peak resident while loading (core)"_s, u"ResidentMemory"_s, u"peak_MB"_s, u"MB"_s},
    {u"held by the loaded configuration"_s, u"ResidentMemory"_s, u"configuration_held_MB"_s,
     u"MB"_s},
};

double toMilliseconds(double value, const QString &unit)
{
    if (unit == u"ns"_s)
        return value / 1e6;
    if (unit == u"us"_s)
        return value / 1e3;
    if (unit == u"s"_s)
        return value * 1e3;
    return value;
}

// "Reload/large", "FirstFrame/large/iterations:5/manual_time" -> ("Reload", "large").
std::pair<QString, QString> splitName(const QString &full)
{
    const QStringList parts = full.split(u'/');
    return {parts.value(0), parts.value(1)};
}

QString number(double v)
{
    const int decimals = v >= 100 ? 0 : v >= 10 ? 1 : v >= 1 ? 2 : v >= 0.01 ? 3 : 5;
    return QString::number(v, 'f', decimals);
}

QString format(const std::optional<Value> &value, const QString &unit)
{
    if (!value)
        return u"-"_s;
    QString text = number(value->Shown) + (unit == u"x"_s ? u"x"_s : u' ' + unit);
    if (value->Cpu)
        text += u" ("_s + number(*value->Cpu) + u')';
    return text;
}

// Growth of the processor time where there is one, else of the value.
QString growth(const std::optional<Value> &from, const std::optional<Value> &to)
{
    if (!from || !to)
        return u"-"_s;
    const double a = from->Cpu ? *from->Cpu : from->Shown;
    const double b = to->Cpu ? *to->Cpu : to->Shown;
    return a > 0 ? QString::number(b / a, 'f', 2) : u"-"_s;
}

QString verdict(const Row &row, const std::optional<Value> &large)
{
    QString text = u"< "_s + number(row.Target) + u' ' + row.Unit;
    if (!large)
        return text;
    if (large->Shown < row.Target)
        return text + u": met"_s;
    if (large->Cpu && *large->Cpu < row.Target)
        return text + u": met in processor time; wall clock missed under load"_s;
    return text + u": MISSED"_s;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // name -> size -> (counter or "" for time) -> value
    QHash<QString, QHash<QString, QHash<QString, double>>> results;
    for (const QString &path : QCoreApplication::arguments().mid(1)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 1;
        }
        const QJsonObject report = QJsonDocument::fromJson(file.readAll()).object();
        for (const QJsonValue &entry : report.value(u"benchmarks"_s).toArray()) {
            const QJsonObject b = entry.toObject();
            if (b.value(u"error_occurred"_s).toBool()) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(b.value(u"name"_s).toString()),
                             qPrintable(b.value(u"error_message"_s).toString()));
                continue;
            }
            // Repeated runs are reported by their median; a single run as it is.
            if (b.value(u"run_type"_s).toString() == u"aggregate"_s &&
                b.value(u"aggregate_name"_s).toString() != u"median"_s)
                continue;
            const QString runName = b.value(u"run_name"_s).toString();
            const auto [name, size] =
                splitName(runName.isEmpty() ? b.value(u"name"_s).toString() : runName);
            auto &values = results[name][size];
            const QString unit = b.value(u"time_unit"_s).toString();
            values.insert(QString(), toMilliseconds(b.value(u"real_time"_s).toDouble(), unit));
            values.insert(u"cpu"_s, toMilliseconds(b.value(u"cpu_time"_s).toDouble(), unit));
            for (auto it = b.constBegin(); it != b.constEnd(); ++it)
                if (it.value().isDouble())
                    values.insert(it.key(), it.value().toDouble());
        }
    }

    const auto find = [&](const QString &name, const QString &size,
                          const QString &key) -> std::optional<double> {
        const auto &values = results[name][size];
        const auto it = values.constFind(key);
        return it == values.cend() ? std::nullopt : std::optional<double>(*it);
    };
    const auto value = [&](const Row &row, const QString &size) -> std::optional<Value> {
        if (row.Unit == u"x"_s) {
            // Parsing against the floor, both in processor time of the same run.
            const auto load = find(u"IniDocumentLoad"_s, size, u"cpu"_s);
            const auto floor = find(u"IniFloor"_s, size, u"cpu"_s);
            if (!load || !floor || *floor <= 0)
                return std::nullopt;
            return Value{*load / *floor, {}};
        }
        const auto shown = find(row.Name, size, row.Counter);
        if (!shown)
            return std::nullopt;
        if (!row.Counter.isEmpty())
            return Value{*shown, {}};
        return Value{*shown,
                     find(row.Name, size, row.CpuCounter.isEmpty() ? u"cpu"_s : row.CpuCounter)};
    };

    std::printf("| measurement | small | large | large x2 | large x4 | x2 / x1 | x4 / x2 | "
                "target (large) |\n|---|--:|--:|--:|--:|--:|--:|---|\n");
    for (const Row &row : Rows) {
        QStringList cells = {row.Label};
        bool any = false;
        for (const QString &size : Sizes) {
            const auto v = value(row, size);
            any = any || v.has_value();
            cells << format(v, row.Unit);
        }
        if (!any)
            continue;
        cells << growth(value(row, u"large"_s), value(row, u"large2"_s))
              << growth(value(row, u"large2"_s), value(row, u"large4"_s));
        cells << (row.Target > 0 ? verdict(row, value(row, u"large"_s)) : u"-"_s);
        std::printf("| %s |\n", qPrintable(cells.join(u" | "_s)));
    }
    return 0;
}
