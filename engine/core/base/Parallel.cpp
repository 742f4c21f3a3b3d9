/*
 * Splits an index range into chunks that the calling thread and a set of persistent workers take
 * from a shared atomic counter. One batch runs at a time: its Job lives on the caller's stack, is
 * published under m_ with a new generation number, and is withdrawn once no worker is still in it.
 * A thread-local flag makes batches started from inside a batch run inline. The first exception
 * caught is rethrown to the caller after the batch has drained.
 */
#include "engine/core/base/Parallel.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/base/Log.h"

namespace eng::Parallel {
namespace {

int DefaultThreads() {
    if (const char* e = std::getenv("HEROCITY_THREADS"); e && *e) {
        int n = 0;
        const char* end = e + std::strlen(e);
        auto [at, ec] = std::from_chars(e, end, n);
        // The whole text must parse: "8x" stops short of end and is refused, as is "0", while
        // "200" is accepted and becomes 64.
        if (ec == std::errc() && at == end && n >= 1) return std::min(n, 64);
        Log::Warning(std::string("HEROCITY_THREADS=\"") + e +
                     "\" is not a number of threads (a whole number from 1 to 64); the default is used");
    }
    // One core is left to the rest of the game and the system (the audio thread, the driver's threads,
    // whatever else runs on a phone or a desktop); past 12 the parts that stay on the calling thread
    // decide the time of a batch and more threads only cost waking them.
    unsigned hw = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when unknown, which gives 1 here; 8 gives 7 and 32 gives
    // 12.
    return int(std::clamp(hw > 1 ? hw - 1 : 1u, 1u, 12u));
}

class Pool {
public:
    ~Pool() { resize(1); }

    int threads() {
        std::lock_guard lock(m_);
        return wanted_;
    }
    void setThreads(int n) {
        std::lock_guard lock(m_);
        // Only the wish is stored; threads are started or joined by the next batch that goes to
        // the pool.
        wanted_ = std::clamp(n, 1, 64);
    }

    void run(size_t n, const std::function<void(size_t, size_t)>& fn, const std::function<void()>* beside, size_t poolFrom) {
        bool& inside = insideFlag();
        int want = threads();
        if (n == 0 && !beside) return;
        // Inline path. The inside test also prevents a deadlock, since a nested batch would wait
        // for runMutex_ held by the batch around it.
        if (inside || want <= 1 || n < std::max<size_t>(poolFrom, 2)) {
            if (beside) {
                bool was = inside;
                inside = true;
                struct Restore {
                    bool& flag;
                    bool was;
                    ~Restore() { flag = was; }
                } restore{inside, was};
                (*beside)();
            }
            // The flag is back to its former value here, so fn may itself start a pooled batch.
            if (n) fn(0, n);
            return;
        }
        std::lock_guard one(runMutex_); // one batch at a time
        resize(want);
        Job job;
        job.fn = &fn;
        job.n = n;
        // About four chunks per thread, to even out uneven work: n = 1000 with 4 threads gives
        // chunks of 62, so 17 in all, the last holding 8.
        job.chunk = std::max<size_t>(1, n / (size_t(want) * 4));
        {
            std::lock_guard lock(m_);
            job_ = &job;
            ++generation_;
        }
        wake_.notify_all();
        inside = true;
        if (beside) {
            try {
                (*beside)();
            } catch (...) {
                // Kept rather than thrown on, because workers may still be using job and fn.
                std::lock_guard lock(job.errorMutex);
                if (!job.error) job.error = std::current_exception();
            }
        }
        work(job);
        inside = false;
        std::unique_lock lock(m_);
        // Waiting for active to reach 0 keeps job alive until the last worker has left it. A
        // worker waking later finds job_ null and sleeps on.
        done_.wait(lock, [&] { return job.active == 0 && job.next.load() >= n; });
        job_ = nullptr;
        lock.unlock();
        if (job.error) std::rethrow_exception(job.error);
    }

private:
    struct Job {
        const std::function<void(size_t, size_t)>* fn = nullptr;
        size_t n = 0, chunk = 1;
        std::atomic<size_t> next{0};
        int active = 0; // workers inside work(), under m_
        std::exception_ptr error;
        std::mutex errorMutex;
    };

    static void work(Job& job) {
        for (;;) {
            // Each fetch_add claims a distinct range; a result at or past n means nothing is left.
            size_t b = job.next.fetch_add(job.chunk);
            if (b >= job.n) return;
            size_t e = std::min(job.n, b + job.chunk);
            try {
                (*job.fn)(b, e);
            } catch (...) {
                std::lock_guard lock(job.errorMutex);
                // Later errors are dropped, and the remaining chunks still run.
                if (!job.error) job.error = std::current_exception();
            }
        }
    }

    void loop() {
        insideFlag() = true; // work handed out from inside a batch runs where it is
        unsigned long seen = 0;
        std::unique_lock lock(m_);
        for (;;) {
            // Comparing generations keeps a worker that has finished its share from entering the
            // same job again.
            wake_.wait(lock, [&] { return stop_ || (job_ && generation_ != seen); });
            if (stop_) return;
            seen = generation_;
            Job* job = job_;
            ++job->active;
            lock.unlock();
            work(*job);
            lock.lock();
            if (--job->active == 0) done_.notify_all();
        }
    }
    static bool& insideFlag() {
        thread_local bool f = false;
        return f;
    }

    // Grows or shrinks the pool to n - 1 workers (the caller is the n-th).
    void resize(int n) {
        // Called with no job published: by run under runMutex_, or by the destructor. Any change
        // of size joins all workers and starts a new set.
        if (int(workers_.size()) == n - 1) return;
        {
            std::lock_guard lock(m_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& t : workers_) t.join();
        workers_.clear();
        stop_ = false;
        for (int i = 0; i + 1 < n; ++i) workers_.emplace_back([this] { loop(); });
    }

    std::mutex m_, runMutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> workers_;
    Job* job_ = nullptr;
    unsigned long generation_ = 0;
    int wanted_ = DefaultThreads();
    bool stop_ = false;
};

Pool& ThePool() {
    static Pool p;
    return p;
}
} // namespace

void For(size_t n, const std::function<void(size_t, size_t)>& fn, size_t poolFrom) { ThePool().run(n, fn, nullptr, poolFrom); }
void ForBeside(size_t n, const std::function<void(size_t, size_t)>& fn, const std::function<void()>& beside,
               size_t poolFrom) {
    ThePool().run(n, fn, &beside, poolFrom);
}
int Threads() { return ThePool().threads(); }
void SetThreads(int n) { ThePool().setThreads(n); }

} // namespace eng::Parallel
