// Taps of the main window that write the configuration, timed from the handler's call to its
// return as the auditor waits for them: Start in the new-audit drawer (the drawer's choices saved,
// the configuration read back, the audit window's controller made) and Stop in the audit window
// (a full session saved, its index entry and the sync file written). The controllers run as the
// program runs them, without a view drawn.
#include "BenchSupport.h"

#include "AuditObj.h"
#include "SessionResultCard.h"
#include "Tmain.h"
#include "Tnuboauditscreen.h"

#include <QCoreApplication>
#include <QGuiApplication>

using namespace Qt::StringLiterals;
using Bench::ConfigurationSize;

namespace {

// Signed in as the generated auditor, at the status page.
std::unique_ptr<Tmain> signedIn(benchmark::State &state, const ConfigurationSize &size)
{
    QString error;
    if (!Bench::UseHome(size, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return nullptr;
    }
    auto main = std::make_unique<Tmain>();
    main->FormResize(1280);
    main->FormShow();
    main->setLoginusername(Bench::SignInUserName(size));
    main->setLoginpassword(Bench::SignInPassword(size));
    main->LoginButtonClick();
    if (main->currentPage() != u"statuspage"_s) {
        state.SkipWithError("the generated auditor could not sign in");
        return nullptr;
    }
    return main;
}

// The audit window ends (its controller is deleted later, as in the program).
void waitUntilClosed(Tmain &main)
{
    while (main.auditWindowOpen()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

Tnuboauditscreen *startAudit(benchmark::State &state, Tmain &main)
{
    main.newAuditPopupShown();
    main.startAuditClick();
    Tnuboauditscreen *screen = main.TabletAuditScreen();
    if (!screen)
        state.SkipWithError("the audit window did not open");
    return screen;
}

void StartTap(benchmark::State &state, const ConfigurationSize &size)
{
    const std::unique_ptr<Tmain> main = signedIn(state, size);
    if (!main)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        main->newAuditPopupShown();
        state.ResumeTiming();
        main->startAuditClick();
        state.PauseTiming();
        Tnuboauditscreen *screen = main->TabletAuditScreen();
        if (!screen) {
            state.SkipWithError("the audit window did not open");
            break;
        }
        screen->cancelButtonClick();
        screen->DialogResult(true);
        waitUntilClosed(*main);
        state.ResumeTiming();
    }
}

void StopTap(benchmark::State &state, const ConfigurationSize &size)
{
    const std::unique_ptr<Tmain> main = signedIn(state, size);
    if (!main)
        return;
    const qint32 indexedBefore = main->AuditObj().AuditsToSync();
    // Every run of the benchmark names its sessions afresh, so that none replaces another.
    static int named = 0;
    int sessions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Tnuboauditscreen *screen = startAudit(state, *main);
        if (!screen)
            break;
        Bench::RecordFullSession(main->AuditObj(), ++named);
        ++sessions;
        screen->stopButtonClick();
        state.ResumeTiming();
        screen->DialogResult(true);
        state.PauseTiming();
        screen->result()->doneButtonClick();
        waitUntilClosed(*main);
        state.ResumeTiming();
    }
    if (main->AuditObj().AuditsToSync() != indexedBefore + sessions)
        state.SkipWithError("not every session stopped is in the index");
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    Bench::RegisterPerSize("StartTap", StartTap);
    Bench::RegisterPerSize("StopTap", StopTap);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
