#pragma once
// Asynchronous loading by address. A load's work (reading, parsing) runs on a worker
// thread; its completion callback always runs on the main thread, in a later frame than
// the request (right after input is applied). In deterministic mode (headless runs and
// tests) each frame first waits for the work requested in earlier frames and delivers the
// completions in request order, so runs repeat exactly.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/core/game_object.h"

namespace platform {

enum class AsyncStatus { None, Succeeded, Failed };

template <typename T>
struct AsyncHandle {
  std::string address;
  AsyncStatus status = AsyncStatus::None;
  std::shared_ptr<T> result;
  bool isDone() const { return status != AsyncStatus::None; }
};

class Addressables {
 public:
  // A loader turns an address into an asset (nullptr: nothing there). It runs on a worker:
  // it must not touch game objects.
  template <typename T>
  using Loader = std::function<std::shared_ptr<T>(const std::string& address)>;

  template <typename T>
  static void RegisterLoader(Loader<T> loader) {
    RegisterAny(std::type_index(typeid(T)),
                [loader](const std::string& a) -> std::shared_ptr<void> { return loader(a); });
  }

  template <typename T>
  static std::shared_ptr<AsyncHandle<T>> LoadAssetAsync(const std::string& address,
                                                        std::function<void(AsyncHandle<T>&)> completed = {}) {
    auto handle = std::make_shared<AsyncHandle<T>>();
    handle->address = address;
    Enqueue(std::type_index(typeid(T)), address, [handle, completed](std::shared_ptr<void> r) {
      handle->result = std::static_pointer_cast<T>(r);
      handle->status = r ? AsyncStatus::Succeeded : AsyncStatus::Failed;
      if (completed) completed(*handle);
    });
    return handle;
  }

  // Instantiates the object template (Prefab) registered under the address, in a later frame.
  // The callback gets nullptr when there is no such template.
  static void InstantiateAsync(const std::string& address, Transform* parent,
                               std::function<void(GameObject*)> completed);

  // Work with nothing to deliver, whose only effect is to fill caches the game would fill on
  // the spot anyway (meshes built ahead): it runs on a worker, and frames (deterministic ones
  // included) never wait for it nor count it as pending, so it cannot change what a run does.
  // Shutdown drops it when it has not started; a long one should ask stopping() now and then.
  static void RunInBackground(std::function<void()> work);

  static void SetDeterministic(bool deterministic);
  static bool deterministic();
  // Loads asked for and not yet delivered (background work not counted).
  static int pendingCount();
  // Main-thread side, run by the frame loop's AfterInput hook.
  static void DeliverCompletions();
  // Blocks until every queued load has finished its work (not delivered). Tests, shutdown.
  static void WaitForWork();
  // Drops every pending completion (scene resets in tests).
  static void CancelAll();
  // Drops the work not yet started and waits for the running loads, without delivering
  // anything. The program calls it before it exits, so that no loader is still running
  // while static objects (the loaders' own tables) are destroyed. Loads work again after
  // (the workers start again with the next one).
  static void Shutdown();
  // True while Shutdown waits for the running loads: a long loader may ask it and give up
  // (return nullptr), since nothing it makes is delivered any more.
  static bool stopping();

  using AnyLoader = std::function<std::shared_ptr<void>(const std::string&)>;

 private:
  static void RegisterAny(std::type_index type, AnyLoader loader);
  static void Enqueue(std::type_index type, const std::string& address,
                      std::function<void(std::shared_ptr<void>)> deliver);
};

}  // namespace platform
