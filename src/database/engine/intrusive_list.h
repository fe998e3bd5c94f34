#pragma once

#include <cstddef>

#include "frame/assertion.h"

namespace vantrel::database {

template <typename T>
class IntrusiveList;

// A member of one IntrusiveList<T>. Members are linked by address, so they do not move.
template <typename T>
class Listed {
 public:
  Listed(const Listed&) = delete;
  Listed& operator=(const Listed&) = delete;

 protected:
  Listed() = default;
  ~Listed() = default;

 private:
  friend class IntrusiveList<T>;
  Listed* previous_ = nullptr;
  Listed* next_ = nullptr;
};

// A list that allocates nothing and is trivially destructible, so that a constinit list
// of the engine outlives every static destructor, the module object's included.
template <typename T>
class IntrusiveList {
 public:
  constexpr IntrusiveList() = default;

  void add(Listed<T>& item) {
    VANTREL_ASSERT(item.previous_ == nullptr && item.next_ == nullptr && head_ != &item);
    item.previous_ = nullptr;
    item.next_ = head_;
    if (head_ != nullptr) head_->previous_ = &item;
    head_ = &item;
  }

  // The item is one of this list's.
  void remove(Listed<T>& item) {
    VANTREL_ASSERT(item.previous_ != nullptr || head_ == &item);
    if (item.previous_ != nullptr) {
      item.previous_->next_ = item.next_;
    } else if (head_ == &item) {
      head_ = item.next_;
    }
    if (item.next_ != nullptr) item.next_->previous_ = item.previous_;
    item.previous_ = item.next_ = nullptr;
  }

  [[nodiscard]] T* first() const { return static_cast<T*>(head_); }
  [[nodiscard]] bool empty() const { return head_ == nullptr; }

  [[nodiscard]] std::size_t size() const {
    std::size_t count = 0;
    for (const Listed<T>* item = head_; item != nullptr; item = item->next_) ++count;
    return count;
  }

 private:
  Listed<T>* head_ = nullptr;
};

}  // namespace vantrel::database
