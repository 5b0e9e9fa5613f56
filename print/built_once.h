#pragma once

// Inside the print library only: something built by the first caller that
// needs it, while other callers wait. Unlike std::call_once, a build that
// throws leaves the gate shut, so the next caller tries again; libstdc++
// runs std::call_once on pthread_once, and a second call after an exception
// hangs where pthread_once does not expect one (under ThreadSanitizer, for
// one).
#include <atomic>
#include <mutex>

namespace print_internal {

class BuiltOnce
{
  public:
    template <typename Build> void build(Build buildIt)
    {
        if (built_.load(std::memory_order_acquire))
            return;
        const std::lock_guard<std::mutex> lock(mutex_);
        if (built_.load(std::memory_order_relaxed))
            return;
        buildIt();
        built_.store(true, std::memory_order_release);
    }

  private:
    std::mutex mutex_;
    std::atomic<bool> built_{false};
};

} // namespace print_internal
