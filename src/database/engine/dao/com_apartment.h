#pragma once

#include "database/engine/dao/com_api.h"

namespace vantrel::database::dao {

// COM initialised on the calling thread for the holder's lifetime, and balanced on that
// same thread only: a holder that ends on another thread leaves its thread's COM as it is
// there, and the balance to that thread's next call of balanceLeftApartments. A thread that
// the host already initialised for another threading model is used as it is.
class ComApartment {
 public:
  ComApartment();
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment();

 private:
  DWORD thread_ = 0;
  bool initialised_ = false;
};

// Balances on the calling thread the initialisations that holders ending on other threads
// left for it.
void balanceLeftApartments() noexcept;

// The library unloads: what is left unbalanced stays so, and its record goes.
void forgetLeftApartments() noexcept;

}  // namespace vantrel::database::dao
