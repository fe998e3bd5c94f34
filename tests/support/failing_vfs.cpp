/*
 * Puts a layer between SQLite and its default file system that counts writes and refuses them once
 * the allowance is used up. The constructor copies the default file system, replaces its open call
 * and registers the copy as default. wrappedOpen then gives each file the method table kMethods,
 * whose entries pass calls on to the real file, with wrappedWrite alone deciding whether to fail.
 * Counters and settings sit in one global state, because SQLite's file callbacks receive no
 * pointer to a FailingVfs.
 */
#include "support/failing_vfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace vantrel::test {
namespace {

// A non-null base also marks that a FailingVfs is alive.
struct State {
  sqlite3_vfs* base = nullptr;
  sqlite3_vfs vfs{};
  int writesAllowed = 0;
  int writes = 0;
  int failure = SQLITE_FULL;
};
State state;

// Our file object: the base's own follows it in the same allocation.
struct WrappedFile {
  sqlite3_file header;
  sqlite3_file* inner;
};

// The cast holds because header is the first member of WrappedFile. The real methods must be given
// this inner file, since they expect their own layout behind the pointer.
sqlite3_file* inner(sqlite3_file* file) { return reinterpret_cast<WrappedFile*>(file)->inner; }

int wrappedWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  // Counts before comparing: with writesAllowed = 2 the first two writes pass, and the third and
  // later ones fail. The count spans the files opened through this layer, journals as well as
  // databases.
  if (++state.writes > state.writesAllowed) return state.failure;
  return inner(file)->pMethods->xWrite(inner(file), data, amount, offset);
}

int wrappedClose(sqlite3_file* file) { return inner(file)->pMethods->xClose(inner(file)); }
int wrappedRead(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
  return inner(file)->pMethods->xRead(inner(file), data, amount, offset);
}
int wrappedTruncate(sqlite3_file* file, sqlite3_int64 size) {
  return inner(file)->pMethods->xTruncate(inner(file), size);
}
int wrappedSync(sqlite3_file* file, int flags) {
  return inner(file)->pMethods->xSync(inner(file), flags);
}
int wrappedFileSize(sqlite3_file* file, sqlite3_int64* size) {
  return inner(file)->pMethods->xFileSize(inner(file), size);
}
int wrappedLock(sqlite3_file* file, int level) {
  return inner(file)->pMethods->xLock(inner(file), level);
}
int wrappedUnlock(sqlite3_file* file, int level) {
  return inner(file)->pMethods->xUnlock(inner(file), level);
}
int wrappedCheckReservedLock(sqlite3_file* file, int* reserved) {
  return inner(file)->pMethods->xCheckReservedLock(inner(file), reserved);
}
int wrappedFileControl(sqlite3_file* file, int op, void* argument) {
  return inner(file)->pMethods->xFileControl(inner(file), op, argument);
}
int wrappedSectorSize(sqlite3_file* file) {
  return inner(file)->pMethods->xSectorSize(inner(file));
}
int wrappedDeviceCharacteristics(sqlite3_file* file) {
  return inner(file)->pMethods->xDeviceCharacteristics(inner(file));
}

// Version 1 only: without shared memory the engine keeps to rollback journals, whose
// writes all pass through xWrite.
const sqlite3_io_methods kMethods = {
    1,
    wrappedClose,
    wrappedRead,
    wrappedWrite,
    wrappedTruncate,
    wrappedSync,
    wrappedFileSize,
    wrappedLock,
    wrappedUnlock,
    wrappedCheckReservedLock,
    wrappedFileControl,
    wrappedSectorSize,
    wrappedDeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

int wrappedOpen(sqlite3_vfs* /*vfs*/, const char* name, sqlite3_file* file, int flags,
                int* outFlags) {
  auto* wrapped = reinterpret_cast<WrappedFile*>(file);
  wrapped->inner = reinterpret_cast<sqlite3_file*>(wrapped + 1);
  const int result = state.base->xOpen(state.base, name, wrapped->inner, flags, outFlags);
  // SQLite closes a file whose pMethods is set even when opening it failed. Mirroring the inner
  // pointer means that xClose is passed on exactly when the inner file expects it.
  wrapped->header.pMethods = wrapped->inner->pMethods != nullptr ? &kMethods : nullptr;
  return result;
}

}  // namespace

FailingVfs::FailingVfs(int writesAllowed, Failure failure) {
  if (state.base != nullptr) throw std::logic_error("one failing file system at a time");
  sqlite3_initialize();
  state.base = sqlite3_vfs_find(nullptr);
  // The copy keeps the base's other functions and its private data, so deleting or looking up
  // files works as before.
  state.vfs = *state.base;
  state.vfs.iVersion = std::min(state.base->iVersion, 3);
  // SQLite allocates this many bytes per file, so it must cover both the wrapper and the inner
  // file that wrappedOpen places right behind it.
  state.vfs.szOsFile = static_cast<int>(sizeof(WrappedFile)) + state.base->szOsFile;
  state.vfs.zName = "vantrel-failing";
  state.vfs.pNext = nullptr;
  state.vfs.xOpen = wrappedOpen;
  state.writesAllowed = writesAllowed;
  state.writes = 0;
  state.failure = failure == Failure::DiskFull ? SQLITE_FULL : SQLITE_IOERR_WRITE;
  sqlite3_vfs_register(&state.vfs, 1);
}

FailingVfs::~FailingVfs() {
  sqlite3_vfs_unregister(&state.vfs);
  // Makes the former default the default again. Databases opened through this layer should be
  // closed by now: base becomes null next, and wrappedOpen would dereference it.
  sqlite3_vfs_register(state.base, 1);
  state.base = nullptr;
}

// Using up the allowance exactly is not yet a failure; one write must have been refused.
bool FailingVfs::failed() const { return state.writes > state.writesAllowed; }

}  // namespace vantrel::test
