#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// One thread kept for the whole run, given one job at a time. A thread that
// already runs on the other core wakes there in microseconds; a new thread
// per job was often first placed on the busy core and started milliseconds
// late.
//
// The rules that keep the two threads apart:
// - Only the main thread calls start() and wait(), and only one job is out
//   at a time: start() follows the wait() for the job before.
// - From start() until wait() returns, what the job works on belongs to the
//   helper: the main thread leaves it alone. A job that answers a batch of
//   the screen formula also writes it to the output, which is then the
//   helper's until wait() returns, but for its state, which the main thread
//   may read.
//   Everything else stays the main thread's: a job never touches the
//   reports on standard error or the batch being filled, and only reads the
//   settings and tables, which nothing changes once the batch is made.
// - wait() returns only after the job has finished, through the mutex, so
//   all the job wrote is there for the main thread to read.
class HelperThread
{
  public:
    HelperThread();
    ~HelperThread();
    HelperThread(const HelperThread &) = delete;
    HelperThread &operator=(const HelperThread &) = delete;

    void start(std::function<void()> job);
    void wait(); // until the job given last has finished

  private:
    void loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

// Whether this process may run on more than one core: the cores it is
// allowed (taskset, a container's cpuset), not the machine's.
bool MayUseTwoCores();

// A run's helper thread: started on first need, and none on a single core.
class HelperOnDemand
{
  public:
    // The helper, started now if need be; null on a single core.
    HelperThread *get()
    {
        if (multicore_ && !helper_)
            helper_ = std::make_unique<HelperThread>();
        return helper_.get();
    }

  private:
    const bool multicore_ = MayUseTwoCores();
    std::unique_ptr<HelperThread> helper_;
};
