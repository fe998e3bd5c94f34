#include "database/engine/dao/com_apartment.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "database/engine/database_exception.h"

namespace vantrel::database::dao {
namespace {

// One entry for each initialisation left to balance, by the thread it belongs to; made with
// the first entry and gone with the last. Only the calls that use the engine touch it, one
// thread at a time. Constant-initialised: the module object's destructor may still add to it.
constinit std::vector<DWORD>* left = nullptr;

}  // namespace

ComApartment::ComApartment() : thread_(::GetCurrentThreadId()) {
  const HRESULT status = CoInitialize(nullptr);
  if (status == E_OUTOFMEMORY) throw std::bad_alloc();
  if (FAILED(status) && status != RPC_E_CHANGED_MODE) {
    throw DatabaseException("COM could not be initialised for the database engine.");
  }
  // S_FALSE (already initialised) counts too and is balanced like S_OK.
  initialised_ = SUCCEEDED(status);
}

ComApartment::~ComApartment() {
  if (!initialised_) return;
  if (thread_ == ::GetCurrentThreadId()) {
    CoUninitialize();
    return;
  }
  // Without room for the entry the initialisation stays, as for a thread that never calls
  // again: never is another thread's COM undone in its place.
  try {
    if (left == nullptr) left = new std::vector<DWORD>();
    left->push_back(thread_);
  } catch (const std::bad_alloc&) {  // NOLINT(bugprone-empty-catch)
  }
}

void balanceLeftApartments() noexcept {
  if (left == nullptr) return;
  const DWORD self = ::GetCurrentThreadId();
  const auto mine = std::count(left->begin(), left->end(), self);
  left->erase(std::remove(left->begin(), left->end(), self), left->end());
  for (auto i = mine; i > 0; --i) CoUninitialize();
  if (left->empty()) forgetLeftApartments();
}

void forgetLeftApartments() noexcept { delete std::exchange(left, nullptr); }

}  // namespace vantrel::database::dao
