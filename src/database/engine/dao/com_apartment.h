#pragma once

namespace vantrel::database::dao {

// COM initialised on the calling thread for the holder's lifetime, balanced at its end.
// A thread that the host already initialised for another threading model is used as it is.
class ComApartment {
 public:
  ComApartment();
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment();

 private:
  bool initialised_ = false;
};

}  // namespace vantrel::database::dao
