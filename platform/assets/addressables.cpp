/*
 * Runs loads on a small pool of worker threads and hands their results back from a hook in the
 * frame loop. Each request becomes a job held in two lists: one feeds the workers, the other keeps
 * request order until delivery. A worker runs the job without the lock and marks it done; the hook
 * later takes out finished jobs from earlier frames and calls their callbacks. One mutex guards
 * both lists, the loader table and the jobs' results.
 */
#include "platform/assets/addressables.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/assets/prefab.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace platform {
namespace {

// Shared by both lists and the worker running it, so it lives on if a list is cleared meanwhile.
// result and done are written under the pool's mutex.
struct Job {
  uint64_t id;
  int64_t requestFrame;
  std::function<std::shared_ptr<void>()> work;
  std::function<void(std::shared_ptr<void>)> deliver;
  std::shared_ptr<void> result;
  bool done = false;
  bool background = false;  // nothing to deliver; no frame waits for it
};

class Pool {
 public:
  std::mutex mutex;
  std::condition_variable wake, finished;
  std::deque<std::shared_ptr<Job>> todo;
  std::vector<std::shared_ptr<Job>> all;  // in request order, until delivered
  std::map<std::type_index, Addressables::AnyLoader> loaders;
  std::vector<std::thread> workers;
  bool quit = false;
  // Atomic because running loaders read it without the mutex.
  std::atomic<bool> stopping{false};
  bool deterministic = false;
  uint64_t nextId = 1;
  int hook = 0;

  Pool() { Start(); }
  ~Pool() { Stop(); }

  // Under the mutex, or before the pool is shared.
  void Start() {
    quit = false;
    // A scene's loads (most of them sounds rendered from recipes) are asked for together, and
    // a headless frame waits for them all: up to four at once where there are the cores.
    unsigned cores = std::thread::hardware_concurrency();
    // Eight cores give four workers; one core, or an unknown count reported as 0, still gives two.
    int n = std::clamp(static_cast<int>(cores) - 1, 2, 4);
    for (int i = 0; i < n; ++i) workers.emplace_back([this] { Run(); });
  }
  // The running jobs finish; the workers end.
  void Stop() {
    std::vector<std::thread> running;
    {
      std::lock_guard lock(mutex);
      quit = true;
      // The threads are moved out under the lock but joined outside it: a worker needs the mutex
      // to store its result, so joining while holding it would deadlock.
      running.swap(workers);
    }
    wake.notify_all();
    for (auto& w : running) w.join();
  }
  // After a shutdown the workers come back with the next load, not at once: the program
  // shuts its loads down to exit and has no use for new threads then.
  void StartAgainIfStopped() {
    if (workers.empty()) Start();
  }

  void Run() {
    for (;;) {
      std::shared_ptr<Job> job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return quit || !todo.empty(); });
        // Tested before the queue, so on shutdown a worker leaves even if jobs are still waiting.
        if (quit) return;
        job = todo.front();
        todo.pop_front();
      }
      std::shared_ptr<void> r;
      // An exception leaving a thread's function would end the program; here it is logged and the
      // job finishes with an empty result, which a load reports as Failed.
      try {
        r = job->work();
      } catch (const std::exception& e) {
        Debug::LogError(std::string("Error - loading failed: ") + e.what());
      }
      {
        std::lock_guard lock(mutex);
        job->result = std::move(r);
        job->done = true;
      }
      // Wakes all waiters, since each checks its own condition over the whole list.
      finished.notify_all();
    }
  }
};

Pool& P() {
  static Pool pool;
  return pool;
}

void EnsureHook() {
  // Zero means the hook has not been added yet.
  if (P().hook) return;
  P().hook = Engine::AddHook(Engine::Hook::AfterInput, [] { Addressables::DeliverCompletions(); });
}

}  // namespace

void Addressables::RegisterAny(std::type_index type, AnyLoader loader) {
  std::lock_guard lock(P().mutex);
  P().loaders[type] = std::move(loader);
}

void Addressables::Enqueue(std::type_index type, const std::string& address,
                           std::function<void(std::shared_ptr<void>)> deliver) {
  EnsureHook();
  auto job = std::make_shared<Job>();
  job->requestFrame = Time::frameCount();
  job->deliver = std::move(deliver);
  {
    std::lock_guard lock(P().mutex);
    P().StartAgainIfStopped();
    job->id = P().nextId++;
    auto it = P().loaders.find(type);
    // A missing loader still makes a job, so the caller gets its callback, with a failure, in a
    // later frame like any other. The table is read at request time: a loader registered
    // afterwards does not help this job.
    if (it == P().loaders.end()) {
      job->work = [address]() -> std::shared_ptr<void> {
        Debug::LogError("Error - no loader for the type of address " + address);
        return nullptr;
      };
    } else {
      // Copied, so the worker never reads the table outside the lock.
      AnyLoader loader = it->second;
      job->work = [loader, address] { return loader(address); };
    }
    P().all.push_back(job);
    P().todo.push_back(job);
  }
  P().wake.notify_one();
}

void Addressables::InstantiateAsync(const std::string& address, Transform* parent,
                                    std::function<void(GameObject*)> completed) {
  // The template lookup is cheap; the point is the later-frame delivery, as with any load.
  Ref<GameObject> parentRef(parent ? parent->gameObject() : nullptr);
  // Tells a request without a parent from one whose parent has gone before delivery. The second
  // creates nothing, and the callback gets nullptr.
  bool hadParent = parent != nullptr;
  EnsureHook();
  auto job = std::make_shared<Job>();
  job->requestFrame = Time::frameCount();
  job->work = [address]() -> std::shared_ptr<void> { return Prefab::Find(address); };
  // The object is created here, at delivery, because workers must not touch game objects.
  job->deliver = [parentRef, hadParent, completed, address](std::shared_ptr<void> r) {
    auto prefab = std::static_pointer_cast<Prefab>(r);
    GameObject* g = nullptr;
    if (!prefab) {
      Debug::LogError("Error - no object template at address " + address);
    } else if (!hadParent || parentRef) {
      g = prefab->Instantiate(hadParent ? &parentRef->transform() : nullptr, false);
    }
    if (completed) completed(g);
  };
  {
    std::lock_guard lock(P().mutex);
    P().StartAgainIfStopped();
    job->id = P().nextId++;
    P().all.push_back(job);
    P().todo.push_back(job);
  }
  P().wake.notify_one();
}

void Addressables::RunInBackground(std::function<void()> work) {
  EnsureHook();
  auto job = std::make_shared<Job>();
  job->requestFrame = Time::frameCount();
  job->background = true;
  job->work = [work = std::move(work)]() -> std::shared_ptr<void> {
    work();
    return nullptr;
  };
  job->deliver = [](std::shared_ptr<void>) {};
  {
    std::lock_guard lock(P().mutex);
    P().StartAgainIfStopped();
    job->id = P().nextId++;
    P().all.push_back(job);
    P().todo.push_back(job);
  }
  P().wake.notify_one();
}

void Addressables::SetDeterministic(bool d) { P().deterministic = d; }
bool Addressables::deterministic() { return P().deterministic; }

int Addressables::pendingCount() {
  std::lock_guard lock(P().mutex);
  return static_cast<int>(std::count_if(P().all.begin(), P().all.end(), [](auto& j) { return !j->background; }));
}

void Addressables::DeliverCompletions() {
  int64_t frame = Time::frameCount();
  std::vector<std::shared_ptr<Job>> ready;
  {
    std::unique_lock lock(P().mutex);
    if (P().deterministic) {
      // Waits only for jobs from earlier frames: one requested in frame 10 holds up frame 11, not
      // frame 10. The wait releases the mutex so that workers can store their results.
      P().finished.wait(lock, [&] {
        for (auto& j : P().all)
          if (j->requestFrame < frame && !j->done && !j->background) return false;
        return true;
      });
    }
    auto& all = P().all;
    for (auto it = all.begin(); it != all.end();) {
      // Background jobs pass through here too, which is how they leave the list.
      if ((*it)->done && (*it)->requestFrame < frame) {
        ready.push_back(*it);
        it = all.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Callbacks run after the lock is released, since one that asks for another load would lock the
  // same mutex again. A load requested here carries this frame's number and waits for a later one.
  for (auto& j : ready) {
    // Caught for each job, so that one failing callback does not cost the others their delivery.
    try {
      j->deliver(j->result);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Error - load completion failed: ") + e.what());
    }
  }
}

void Addressables::WaitForWork() {
  std::unique_lock lock(P().mutex);
  // Counts background work as well, unlike the deterministic wait in DeliverCompletions.
  P().finished.wait(lock, [&] {
    for (auto& j : P().all)
      if (!j->done) return false;
    return true;
  });
}

void Addressables::Shutdown() {
  auto& p = P();
  // Raised before the join, so that a long job that asks can give up early.
  p.stopping = true;
  {
    std::lock_guard lock(p.mutex);
    p.todo.clear();
  }
  p.Stop();
  {
    std::lock_guard lock(p.mutex);
    // Cleared only once the workers have ended; this drops the callbacks of finished and unstarted
    // jobs alike.
    p.all.clear();
  }
  p.stopping = false;
}

bool Addressables::stopping() { return P().stopping; }

void Addressables::CancelAll() {
  // The queued work runs to its end first; only the deliveries are dropped.
  WaitForWork();
  std::lock_guard lock(P().mutex);
  P().all.clear();
}

}  // namespace platform
