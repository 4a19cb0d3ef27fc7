// Jobs off the GUI thread: their reports arrive on the GUI thread in order,
// and a cancelled, replaced or orphaned job never reaches its window.
#include "GuiTest.h"

#include "app/BackgroundTask.h"

#include <wx/event.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using std::chrono::milliseconds;

// A job that posts its numbers one by one, then waits until cancelled or
// released, and finishes with "done".
struct JobState {
    std::vector<std::string> seen;  // GUI thread
    std::atomic<bool> posted{false};
    std::atomic<bool> release{false};
    std::atomic<bool> sawCancel{false};
};

BackgroundTask::Job Counting(std::vector<int> numbers, JobState& state) {
    return [numbers, &state](const CancelFlag& cancel, const BackgroundTask::Post& post) {
        std::vector<std::string>& seen = state.seen;
        const std::thread::id worker = std::this_thread::get_id();
        for (int n : numbers)
            post([n, &seen, worker] {
                EXPECT_NE(std::this_thread::get_id(), worker);
                seen.push_back(std::to_string(n));
            });
        state.posted = true;
        while (!state.release && !cancel.IsCancelled())
            std::this_thread::sleep_for(milliseconds(5));
        state.sawCancel = cancel.IsCancelled();
        return BackgroundTask::GuiCall([&seen] { seen.push_back("done"); });
    };
}

class BackgroundTaskTest : public VantrelGuiTest {
protected:
    JobState job;
    std::vector<std::string>& seen = job.seen;
};

TEST_F(BackgroundTaskTest, ReportsArriveInOrderAndTheFinishComesLast) {
    wxEvtHandler window;
    BackgroundTask task(window);
    task.Start(Counting({1, 2, 3}, job));
    EXPECT_TRUE(task.IsRunning());
    ASSERT_TRUE(WaitFor([&] { return seen.size() == 3; }));
    EXPECT_TRUE(task.IsRunning());
    job.release = true;
    ASSERT_TRUE(WaitFor([&] { return !task.IsRunning(); }));
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3", "done"}));
    EXPECT_FALSE(job.sawCancel);
}

TEST_F(BackgroundTaskTest, ACancelledJobIsToldToStopAndNothingMoreOfItRuns) {
    wxEvtHandler window;
    BackgroundTask task(window);
    task.Start(Counting({1}, job));
    ASSERT_TRUE(WaitFor([&] { return seen.size() == 1; }));
    task.Cancel();
    EXPECT_FALSE(task.IsRunning());
    ASSERT_TRUE(WaitFor([&] { return job.sawCancel.load(); }));
    WaitFor([] { return false; }, milliseconds(200));
    EXPECT_EQ(seen, std::vector<std::string>{"1"});
}

TEST_F(BackgroundTaskTest, ANewJobCancelsTheOldOneAndOnlyItsOwnReportsArrive) {
    wxEvtHandler window;
    BackgroundTask task(window);
    JobState old;
    task.Start(Counting({7}, old));
    // The old job's report is still queued, unhandled, when the new one starts.
    while (!old.posted)
        std::this_thread::yield();
    task.Start(Counting({1, 2}, job));
    EXPECT_TRUE(old.sawCancel);
    job.release = true;
    ASSERT_TRUE(WaitFor([&] { return !task.IsRunning(); }));
    EXPECT_TRUE(old.seen.empty());
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "done"}));
}

TEST_F(BackgroundTaskTest, AWindowClosedDuringAJobStopsItAndReceivesNothing) {
    {
        wxEvtHandler window;
        BackgroundTask task(window);
        task.Start(Counting({1, 2}, job));
        // Gone before any report was handled.
    }
    EXPECT_TRUE(job.sawCancel);
    WaitFor([] { return false; }, milliseconds(200));
    EXPECT_TRUE(seen.empty());
}

}  // namespace
