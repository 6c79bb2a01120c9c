#pragma once
// Base of everything the engine owns (game objects and components), and the weak
// handle that the rest of the code uses to refer to them. A Ref reads as empty once
// its object has been destroyed, so "the area no longer exists" is just `if (!area)`.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace platform {

class Object {
 public:
  Object() : alive_(std::make_shared<char>(0)) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<char>& aliveToken() const { return alive_; }

 private:
  std::shared_ptr<char> alive_;  // dies with the object; Refs watch it
};

// Thrown when code reaches through a Ref whose object has been destroyed (or was never set).
struct MissingReference : std::runtime_error {
  MissingReference() : std::runtime_error("the object of this reference has been destroyed") {}
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) alive_ = p->aliveToken();
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return alive_.expired() ? nullptr : ptr_; }
  // Reaching through an empty handle is an error, not a crash: it throws, so a routine or an
  // animation whose object went away fails cleanly and is logged. Test with `if (ref)`.
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    ptr_ = nullptr;
    alive_.reset();
  }

 private:
  T* Checked() const {
    T* p = get();
    if (!p) throw MissingReference();
    return p;
  }

  T* ptr_ = nullptr;
  std::weak_ptr<char> alive_;
};

}  // namespace platform
