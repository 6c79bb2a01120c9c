#include "platform/core/routine.h"

#include <string>
#include <vector>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"

namespace platform {
namespace {

struct Lists {
  // nextFrame collects suspensions made during the current frame; nextFrameDue holds
  // the ones made before it began, which are the only ones the NextFrame point resumes.
  std::vector<Routine::Handle> nextFrame, nextFrameDue, endOfFrame, fixedStep;
  int running = 0;  // started and not yet finished or dropped
  std::vector<Routine::Handle>& For(RoutinePhase p) {
    switch (p) {
      case RoutinePhase::EndOfFrame: return endOfFrame;
      case RoutinePhase::NextFixedStep: return fixedStep;
      default: return nextFrame;
    }
  }
  // The list a phase's point resumes.
  std::vector<Routine::Handle>& DueFor(RoutinePhase p) {
    return p == RoutinePhase::NextFrame ? nextFrameDue : For(p);
  }
};

Lists& L() {
  static Lists l;
  return l;
}

void LinkToHost(GameObject* host, Routine::promise_type* p) {
  p->host = host;
  p->nextOnHost = host->routinesHead_;
  if (host->routinesHead_) host->routinesHead_->prevOnHost = p;
  host->routinesHead_ = p;
}

void UnlinkFromHost(Routine::promise_type* p) {
  if (!p->host) return;
  if (p->prevOnHost) p->prevOnHost->nextOnHost = p->nextOnHost;
  else p->host->routinesHead_ = p->nextOnHost;
  if (p->nextOnHost) p->nextOnHost->prevOnHost = p->prevOnHost;
  p->prevOnHost = p->nextOnHost = nullptr;
  p->host = nullptr;
}

void Drop(Routine::Handle h) {
  UnlinkFromHost(&h.promise());
  h.destroy();
  --L().running;
}

// Resumes h and, if it finished, reports an error and frees it.
void Step(Routine::Handle h) {
  h.resume();
  if (!h.done()) return;
  auto& p = h.promise();
  if (p.error && !p.cancelled) {
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Error - routine on ") + (p.host ? p.host->name : "?") +
                      " failed: " + e.what());
    } catch (...) {
      Debug::LogError("Error - routine failed with an unknown error");
    }
  }
  Drop(h);
}

}  // namespace

void detail::Suspend(Routine::Handle h, RoutinePhase phase) { L().For(phase).push_back(h); }

void RoutineScheduler::Start(GameObject* host, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  if (!host || host->destroyed()) {
    h.destroy();
    return;
  }
  ++L().running;
  LinkToHost(host, &h.promise());
  Step(h);
}

void RoutineScheduler::StopAll(GameObject* host) {
  // Mark and unlink; the frames are freed when their phase next comes round, because
  // a routine may be stopping its own host from inside itself.
  while (auto* p = host->routinesHead_) {
    p->cancelled = true;
    UnlinkFromHost(p);
  }
}

void RoutineScheduler::BeginFrame() {
  // Everything that waited for "the next frame" before this one began is due now; what
  // suspends from here on (fixed steps, Update, the resume point itself) waits for the next.
  auto& l = L();
  if (l.nextFrameDue.empty()) {
    l.nextFrameDue.swap(l.nextFrame);
  } else {
    l.nextFrameDue.insert(l.nextFrameDue.end(), l.nextFrame.begin(), l.nextFrame.end());
    l.nextFrame.clear();
  }
}

void RoutineScheduler::RunPhase(RoutinePhase phase) {
  // Swap the list out: whatever suspends while we process it waits for the next occurrence.
  std::vector<Routine::Handle> now;
  now.swap(L().DueFor(phase));
  for (size_t i = 0; i < now.size(); ++i) {
    Routine::Handle h = now[i];
    if (h.promise().cancelled) {
      Drop(h);
      continue;
    }
    Step(h);
  }
  // Reuse the capacity next time if nothing new arrived meanwhile.
  if (L().DueFor(phase).empty()) {
    now.clear();
    L().DueFor(phase).swap(now);
  }
}

int RoutineScheduler::WaitingCount(RoutinePhase phase) {
  int n = static_cast<int>(L().For(phase).size());
  if (phase == RoutinePhase::NextFrame) n += static_cast<int>(L().nextFrameDue.size());
  return n;
}
int RoutineScheduler::RunningCount() { return L().running; }

void RoutineScheduler::Clear() {
  for (auto phase : {RoutinePhase::NextFrame, RoutinePhase::EndOfFrame, RoutinePhase::NextFixedStep}) {
    std::vector<Routine::Handle> now;
    now.swap(L().For(phase));
    for (auto h : now) Drop(h);
  }
  std::vector<Routine::Handle> due;
  due.swap(L().nextFrameDue);
  for (auto h : due) Drop(h);
}

}  // namespace platform
