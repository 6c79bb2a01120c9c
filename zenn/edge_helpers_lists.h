#pragma once
// List helpers over std::vector. Random choices use the engine's shared generator, so a
// seeded run picks the same elements.
//
// Reading outside a list (Random or Peek of an empty list, Extract of too short a list,
// TryGet whose fail action did not make the index valid) is the caller's mistake and
// throws std::out_of_range. RemoveAtAndGet and its queue/stack forms log and return
// nothing instead, because callers use them on lists that may legitimately be empty.
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/debug.h"
#include "platform/core/random.h"

namespace Zenn::EdgeHelpers {

// A uniformly chosen element.
template <typename T>
const T& Random(const std::vector<T>& list) {
  if (list.empty()) throw std::out_of_range("Random - the list is empty");
  return list[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(list.size())))];
}

// A shuffled copy (Fisher-Yates); the input is not changed.
template <typename T>
std::vector<T> Shuffle(const std::vector<T>& list) {
  std::vector<T> out = list;
  for (int n = static_cast<int>(out.size()); n > 1; --n) {
    int k = platform::Random::Range(0, n);
    std::swap(out[static_cast<size_t>(n - 1)], out[static_cast<size_t>(k)]);
  }
  return out;
}

// Element id; when there is none, failAction is called (it is expected to make the index
// valid) and the element is read again.
template <typename T>
T& TryGet(std::vector<T>& list, int id, const std::function<void()>& failAction) {
  auto valid = [&] { return id >= 0 && static_cast<size_t>(id) < list.size(); };
  if (!valid()) {
    if (failAction) failAction();
    if (!valid())
      throw std::out_of_range("TryGet - index " + std::to_string(id) + " is still outside the list of " +
                              std::to_string(list.size()));
  }
  return list[static_cast<size_t>(id)];
}

// Removes the first element equal to item; item if there was one, else nothing.
template <typename T>
std::optional<T> RemoveAndGet(std::vector<T>& list, const T& item) {
  for (auto it = list.begin(); it != list.end(); ++it)
    if (*it == item) {
      list.erase(it);
      return item;
    }
  return std::nullopt;
}

// Removes and returns the element at index. An index outside the list logs
// "Invalid index" as an error, leaves the list alone and returns nothing.
template <typename T>
std::optional<T> RemoveAtAndGet(std::vector<T>& list, int index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    platform::Debug::LogError("Invalid index");
    return std::nullopt;
  }
  T out = std::move(list[static_cast<size_t>(index)]);
  list.erase(list.begin() + index);
  return out;
}

// Queue and stack forms: the first or the last element.
template <typename T>
std::optional<T> Dequeue(std::vector<T>& list) {
  return RemoveAtAndGet(list, 0);
}
template <typename T>
std::optional<T> Pop(std::vector<T>& list) {
  return RemoveAtAndGet(list, static_cast<int>(list.size()) - 1);
}
template <typename T>
void Enqueue(std::vector<T>& list, T item) {
  list.push_back(std::move(item));
}
// The last element.
template <typename T>
const T& Peek(const std::vector<T>& list) {
  if (list.empty()) throw std::out_of_range("Peek - the list is empty");
  return list.back();
}
// Appends item and returns the stored element.
template <typename T>
T& AddAndGet(std::vector<T>& list, T item) {
  list.push_back(std::move(item));
  return list.back();
}

// Hands the first N elements (1 to 8) to N variables: Extract(parts, first, second).
template <typename T, typename... Out>
void Extract(const std::vector<T>& sequence, Out&... vars) {
  static_assert(sizeof...(Out) >= 1 && sizeof...(Out) <= 8, "Extract takes 1 to 8 variables");
  if (sequence.size() < sizeof...(Out))
    throw std::out_of_range("Extract - " + std::to_string(sizeof...(Out)) + " values wanted, the list has " +
                            std::to_string(sequence.size()));
  size_t i = 0;
  ((vars = sequence[i++]), ...);
}

// The element with the smallest or largest key; on a tie the earliest.
template <typename T, typename KeySelector>
const T& MinBy(const std::vector<T>& list, KeySelector keySelector) {
  if (list.empty()) throw std::out_of_range("MinBy - the list is empty");
  size_t best = 0;
  auto bestKey = keySelector(list[0]);
  for (size_t i = 1; i < list.size(); ++i) {
    auto k = keySelector(list[i]);
    if (k < bestKey) best = i, bestKey = std::move(k);
  }
  return list[best];
}
template <typename T, typename KeySelector>
const T& MaxBy(const std::vector<T>& list, KeySelector keySelector) {
  if (list.empty()) throw std::out_of_range("MaxBy - the list is empty");
  size_t best = 0;
  auto bestKey = keySelector(list[0]);
  for (size_t i = 1; i < list.size(); ++i) {
    auto k = keySelector(list[i]);
    if (bestKey < k) best = i, bestKey = std::move(k);
  }
  return list[best];
}

// Same count and pairwise equal elements, in order.
template <typename T>
bool ValuesEqual(const std::vector<T>& list, const std::vector<T>& other) {
  return list == other;
}

}  // namespace Zenn::EdgeHelpers
