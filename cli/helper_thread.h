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
class HelperThread
{
  public:
    HelperThread();
    ~HelperThread();
    HelperThread(const HelperThread &) = delete;
    HelperThread &operator=(const HelperThread &) = delete;

    void Start(std::function<void()> job);
    void Wait(); // until the job given last has finished

  private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

// A run's helper thread: started on first need, and none on a single core.
class HelperOnDemand
{
  public:
    // The helper, started now if need be; null on a single core.
    HelperThread *Get()
    {
        if (multicore_ && !helper_)
            helper_ = std::make_unique<HelperThread>();
        return helper_.get();
    }

  private:
    const bool multicore_ = std::thread::hardware_concurrency() > 1;
    std::unique_ptr<HelperThread> helper_;
};
