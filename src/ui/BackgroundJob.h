// A job that a controller of the UI thread runs on a thread of its own: the job tells its
// progress and hands over its result on the controller's thread, never after the controller is
// gone. Starting a job abandons the one before it; abandoning asks the work to stop and waits for
// its thread, which work that checks Cancelled() between its steps leaves after the step under
// way. The progress and the result travel under the job's mutex; the posted wake-up carries
// nothing.
#pragma once

#include "JobWakeup.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

template<typename Result> class TBackgroundJob
{
    struct State
    {
        std::mutex Mutex;
        bool Abandoned = false;
        std::atomic<bool> Cancel{false};
        std::optional<Result> Outcome;
        int Done = 0;
        int Total = 0;
        bool ProgressPosted = false;
    };

public:
    using ProgressHandler = std::function<void(int done, int total)>;
    using FinishedHandler = std::function<void(Result result)>;

    // What the work sees of its job, on the job's thread.
    class Reporter
    {
    public:
        Reporter(TJobWakeup *wakeup, std::shared_ptr<State> state)
            : FWakeup(wakeup), FState(std::move(state))
        {}
        // Coalesced: the controller hears the latest figures once it gets to them.
        void Progress(int done, int total)
        {
            const std::lock_guard lock(FState->Mutex);
            FState->Done = done;
            FState->Total = total;
            if (FState->Abandoned || FState->ProgressPosted)
                return;
            FState->ProgressPosted = true;
            FWakeup->post();
        }
        bool Cancelled() const { return FState->Cancel; }

    private:
        TJobWakeup *FWakeup;
        std::shared_ptr<State> FState;
    };

    // The handlers run on the receiver's thread; the receiver owns the job.
    TBackgroundJob(QObject *receiver, ProgressHandler onProgress, FinishedHandler onFinished)
        : FOnProgress(std::move(onProgress)), FOnFinished(std::move(onFinished)),
          FWakeup([this] { deliver(); })
    {
        FWakeup.moveToThread(receiver->thread());
    }
    ~TBackgroundJob() { Abandon(); }
    TBackgroundJob(const TBackgroundJob &) = delete;
    TBackgroundJob &operator=(const TBackgroundJob &) = delete;

    // Runs work(Reporter &) -> Result on a new thread.
    template<typename Work> void Start(Work work)
    {
        Abandon();
        auto state = std::make_shared<State>();
        FState = state;
        FThread = std::thread([wakeup = &FWakeup, state, work = std::move(work)]() mutable {
            Reporter reporter(wakeup, state);
            Result result = work(reporter);
            const std::lock_guard lock(state->Mutex);
            if (state->Abandoned)
                return;
            state->Outcome = std::move(result);
            wakeup->post();
        });
    }

    // The job under way, if any, stops and its result goes nowhere.
    void Abandon()
    {
        if (FState) {
            const std::lock_guard lock(FState->Mutex);
            FState->Abandoned = true;
            FState->Cancel = true;
        }
        if (FThread.joinable())
            FThread.join();
        FState.reset();
    }

private:
    // On the receiver's thread: what the job under way has to tell. A wake-up posted by a job
    // abandoned since finds nothing of it (its state is gone), or the figures of the current one.
    void deliver()
    {
        const std::shared_ptr<State> state = FState;
        if (!state)
            return;
        bool progressed = false;
        int done = 0;
        int total = 0;
        std::optional<Result> result;
        {
            const std::lock_guard lock(state->Mutex);
            progressed = state->ProgressPosted;
            state->ProgressPosted = false;
            done = state->Done;
            total = state->Total;
            result = std::move(state->Outcome);
            state->Outcome.reset();
        }
        if (progressed && FOnProgress)
            FOnProgress(done, total);
        if (!result || state != FState)
            return;
        // The thread has handed over its result and is ending.
        if (FThread.joinable())
            FThread.join();
        FState.reset();
        FOnFinished(std::move(*result));
    }

    ProgressHandler FOnProgress;
    FinishedHandler FOnFinished;
    TJobWakeup FWakeup;
    std::shared_ptr<State> FState;
    std::thread FThread;
};
