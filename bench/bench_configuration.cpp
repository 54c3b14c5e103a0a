// The configuration file: reading it (beside the floor of reading its bytes and decoding them),
// Reload, the sign-in check, and loading one custom audit.
#include "BenchSupport.h"

#include "AuditObj.h"
#include "ConfigFile.h"
#include "Constants.h"
#include "CustomAuditObj.h"
#include "PasswordHash.h"

#include <QFile>

using namespace Qt::StringLiterals;
using Bench::ConfigurationSize;

namespace {

// Sets up the size's configuration through Bench::UseHome. On failure it marks the benchmark as
// skipped with UseHome's error text and returns false, so the caller returns before its timed
// loop.
bool prepare(benchmark::State &state, const ConfigurationSize &size)
{
    QString error;
    if (Bench::UseHome(size, &error))
        return true;
    state.SkipWithError(error.toStdString().c_str());
    return false;
}

void setFileSize(benchmark::State &state)
{
    // Runs after the timed loop, so reading the file size is never timed. The size in bytes is
    // divided by 1024 × 1024, so 3,145,728 bytes show as 3.0.
    state.counters["file_MB"] =
        static_cast<double>(QFile(ConfigurationFilePath()).size()) / (1024.0 * 1024.0);
}

// The floor: the file's bytes read and decoded into UTF-16 text, nothing parsed.
void IniFloor(benchmark::State &state, const ConfigurationSize &size)
{
    if (!prepare(state, size))
        return;
    const QString path = ConfigurationFilePath();
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("configuration file not readable");
            return;
        }
        const QByteArray bytes = file.readAll();
        // The first two bytes, the byte-order mark of the UTF-16 LE file, are skipped and the rest
        // is halved into code units: 1,002 bytes give 500 units. A trailing odd byte is dropped by
        // the integer division.
        const QString text = QString::fromUtf16(
            reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2);
        // Passing the decoded text to DoNotOptimize keeps the compiler from dropping the read and
        // the decoding as unused work.
        benchmark::DoNotOptimize(text.constData());
    }
    setFileSize(state);
}

void IniDocumentLoad(benchmark::State &state, const ConfigurationSize &size)
{
    if (!prepare(state, size))
        return;
    const QString path = ConfigurationFilePath();
    for (auto _ : state) {
        // A full parse into an IniDocument, unlike IniFloor. Using KeyCount's result keeps the
        // load from being optimized away.
        const IniDocument ini = IniDocument::Load(path, IniDocument::Encoding::Utf16LE);
        benchmark::DoNotOptimize(ini.KeyCount(u"Auditors"_s));
    }
    setFileSize(state);
}

void Reload(benchmark::State &state, const ConfigurationSize &size)
{
    if (!prepare(state, size))
        return;
    // The object is built once, outside the loop, so only Reload is timed. The counter afterwards
    // reports how many auditors the last Reload left in the list.
    TAuditObj audit;
    for (auto _ : state)
        audit.Reload();
    state.counters["auditors"] = static_cast<double>(audit.ObserverList().size());
}

struct SignIn
{
    QString UserName;
    QString Password;
};

SignIn signInOf(const ConfigurationSize &size)
{
    return {Bench::SignInUserName(size), Bench::SignInPassword(size)};
}

void GetAuditorByName(benchmark::State &state, const ConfigurationSize &size)
{
    if (!prepare(state, size))
        return;
    TAuditObj audit;
    // The sign-in user is the last auditor in the generated list, so each lookup passes every
    // entry before it, the slowest case.
    const SignIn user = signInOf(size);
    for (auto _ : state)
        benchmark::DoNotOptimize(audit.GetAuditorByName(user.UserName));
}

void FindAuditorIndexByUsername(benchmark::State &state, const ConfigurationSize &size)
{
    if (!prepare(state, size))
        return;
    TAuditObj audit;
    const SignIn user = signInOf(size);
    for (auto _ : state)
        benchmark::DoNotOptimize(audit.FindAuditorIndexByUsername(user.UserName));
}

void HashPasswordBench(benchmark::State &state, const ConfigurationSize &size)
{
    // Hashing needs no configuration, so there is no prepare call here. The figure still shows up
    // once per size.
    const SignIn user = signInOf(size);
    for (auto _ : state)
        benchmark::DoNotOptimize(HashPassword(user.Password));
}

// The sign-in check: the auditor's position in the file's list, the auditor, the password.
void SignInCheck(benchmark::State &state, const ConfigurationSize &size)
{
    if (!prepare(state, size))
        return;
    TAuditObj audit;
    const SignIn user = signInOf(size);
    bool signedIn = false;
    for (auto _ : state) {
        // Steps run in sign-in order: the index is set first, then the auditor is fetched by name,
        // then the hash is compared with the stored password, both upper-cased so letter case does
        // not matter.
        audit.setAuditor(audit.FindAuditorIndexByUsername(user.UserName));
        const TObserverObj *auditor = audit.GetAuditorByName(user.UserName);
        signedIn =
            auditor && HashPassword(user.Password).toUpper() == auditor->Password().toUpper();
    }
    // Only the last iteration's result is checked. A failed match, or an auditor index below zero,
    // marks the run as skipped so its times are not reported.
    if (!signedIn || audit.Auditor() < 0)
        state.SkipWithError("the generated auditor could not sign in");
}

// The same with what the main window does around it: the account saved (a rewrite of the
// configuration file) and the configured server address read.
void SignInWithSave(benchmark::State &state, const ConfigurationSize &size)
{
    if (!prepare(state, size))
        return;
    TAuditObj audit;
    const SignIn user = signInOf(size);
    bool signedIn = false;
    for (auto _ : state) {
        // Unlike SignInCheck, this also records the logged-in user and passes the account back
        // through setAccount. That is the save that rewrites the configuration file on each
        // iteration.
        audit.setCurrentLoggedInUser(user.UserName);
        audit.setAuditor(audit.FindAuditorIndexByUsername(user.UserName));
        audit.setAccount(audit.Account());
        benchmark::DoNotOptimize(
            ConfigFile::ReadString(u"Appliance"_s, u"RemoteURL"_s, u"http://127.0.0.1"_s));
        const TObserverObj *auditor = audit.GetAuditorByName(user.UserName);
        signedIn =
            auditor && HashPassword(user.Password).toUpper() == auditor->Password().toUpper();
    }
    // Only the password match is checked here, not the auditor index.
    if (!signedIn)
        state.SkipWithError("the generated auditor could not sign in");
}

void CustomAuditLoad(benchmark::State &state, const ConfigurationSize &size)
{
    if (!prepare(state, size))
        return;
    qint32 questions = 0;
    for (auto _ : state) {
        // A fresh object each iteration, so every load starts empty. The first custom audit ID
        // exists in every generated size.
        TCustomAuditObj custom;
        QString error;
        if (!custom.setCustomAuditID(Bench::FirstCustomAuditID(), &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        // The counter keeps the question count of the last load.
        questions = custom.Count();
    }
    state.counters["questions"] = questions;
}

} // namespace

int main(int argc, char **argv)
{
    Bench::RegisterPerSize("IniFloor", IniFloor);
    Bench::RegisterPerSize("IniDocumentLoad", IniDocumentLoad);
    Bench::RegisterPerSize("Reload", Reload);
    Bench::RegisterPerSize("GetAuditorByName", GetAuditorByName,
                           [](auto *b) { b->Unit(benchmark::kMicrosecond); });
    Bench::RegisterPerSize("FindAuditorIndexByUsername", FindAuditorIndexByUsername);
    Bench::RegisterPerSize("HashPassword", HashPasswordBench,
                           [](auto *b) { b->Unit(benchmark::kMicrosecond); });
    Bench::RegisterPerSize("SignInCheck", SignInCheck);
    Bench::RegisterPerSize("SignInWithSave", SignInWithSave);
    Bench::RegisterPerSize("CustomAuditLoad", CustomAuditLoad);
    return Bench::RunBenchmarks(argc, argv);
}
