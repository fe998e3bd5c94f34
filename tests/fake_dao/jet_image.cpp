/*
 * Lets SQLite work on a database image that starts behind a header page, and builds such files.
 * The VFS wraps the platform's default one: opening a file places a small record in front of the
 * real file's own data, and later calls go through that record to the real methods with offsets
 * and sizes adjusted. Registration has to come before an open by name, which is why the name is
 * handed out by the function that registers. The wrapping function writes the layout that the
 * shift expects, so both depend on the same header size.
 */
#include "jet_image.h"

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>

#include "database/engine/jet_signature.h"

namespace vantrel::jet_image {
namespace {

constexpr std::size_t kVersionOffset = 20;
constexpr const char kVfsName[] = "vantrel-jet-image";

// Our part of an open file; the file of the underlying VFS follows it in memory.
struct ShiftedFile {
  // Must stay the first field: SQLite passes a pointer to it, and shifted() casts that pointer
  // back to the whole record.
  sqlite3_file base;
  // The header size for the main database file, 0 for the other files SQLite opens.
  sqlite3_int64 shift;
  // Steps just past this record, into the space that szOsFile reserves for the underlying VFS.
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

ShiftedFile* shifted(sqlite3_file* file) { return reinterpret_cast<ShiftedFile*>(file); }
sqlite3_file* real(sqlite3_file* file) { return shifted(file)->real(); }
sqlite3_int64 shiftOf(sqlite3_file* file) { return shifted(file)->shift; }

// The platform's default VFS, set by registerVfs before SQLite can call any function below.
sqlite3_vfs* root = nullptr;

int fileClose(sqlite3_file* file) { return real(file)->pMethods->xClose(real(file)); }
int fileRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  // Image offset 0 is read at file offset 4096 in a main database, and at 0 in a journal.
  return real(file)->pMethods->xRead(real(file), buffer, amount, offset + shiftOf(file));
}
int fileWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  return real(file)->pMethods->xWrite(real(file), buffer, amount, offset + shiftOf(file));
}
int fileTruncate(sqlite3_file* file, sqlite3_int64 size) {
  // The size counts image bytes only; cutting an image to 8192 leaves a file of 12288, header
  // included.
  return real(file)->pMethods->xTruncate(real(file), size + shiftOf(file));
}
int fileSync(sqlite3_file* file, int flags) {
  return real(file)->pMethods->xSync(real(file), flags);
}
int fileSize(sqlite3_file* file, sqlite3_int64* size) {
  const int status = real(file)->pMethods->xFileSize(real(file), size);
  // Takes the header off again: a file of 12288 bytes reports 8192. One no longer than the header
  // reports 0, never a negative size, and SQLite sees an empty database.
  if (status == SQLITE_OK) *size = *size > shiftOf(file) ? *size - shiftOf(file) : 0;
  return status;
}
int fileLock(sqlite3_file* file, int level) {
  // Locks are named by level and carry no offset, so there is nothing to shift.
  return real(file)->pMethods->xLock(real(file), level);
}
int fileUnlock(sqlite3_file* file, int level) {
  return real(file)->pMethods->xUnlock(real(file), level);
}
int fileCheckReservedLock(sqlite3_file* file, int* out) {
  return real(file)->pMethods->xCheckReservedLock(real(file), out);
}
int fileControl(sqlite3_file* file, int op, void* argument) {
  // A size hint is a size of the image, which the underlying file holds shifted.
  if (op == SQLITE_FCNTL_SIZE_HINT) return SQLITE_NOTFOUND;
  return real(file)->pMethods->xFileControl(real(file), op, argument);
}
int fileSectorSize(sqlite3_file* file) { return real(file)->pMethods->xSectorSize(real(file)); }
int fileDeviceCharacteristics(sqlite3_file* file) {
  return real(file)->pMethods->xDeviceCharacteristics(real(file));
}

// Version 1: no shared memory and no memory mapping, so no access can bypass the shift.
constexpr sqlite3_io_methods kShiftedMethods{1,
                                             fileClose,
                                             fileRead,
                                             fileWrite,
                                             fileTruncate,
                                             fileSync,
                                             fileSize,
                                             fileLock,
                                             fileUnlock,
                                             fileCheckReservedLock,
                                             fileControl,
                                             fileSectorSize,
                                             fileDeviceCharacteristics,
                                             nullptr,
                                             nullptr,
                                             nullptr,
                                             nullptr,
                                             nullptr,
                                             nullptr};

int vfsOpen(sqlite3_vfs* /*vfs*/, sqlite3_filename name, sqlite3_file* file, int flags,
            int* outFlags) {
  ShiftedFile* ours = shifted(file);
  // SQLite calls xClose after a failed open if the methods are set, so they stay null until the
  // real open succeeds.
  ours->base.pMethods = nullptr;
  ours->shift = (flags & SQLITE_OPEN_MAIN_DB) != 0 ? static_cast<sqlite3_int64>(kHeaderSize) : 0;
  // The root VFS gets itself as the first argument, not our record, because its functions look for
  // their own data there.
  const int status = root->xOpen(root, name, ours->real(), flags, outFlags);
  if (status == SQLITE_OK) ours->base.pMethods = &kShiftedMethods;
  return status;
}

int vfsDelete(sqlite3_vfs* /*vfs*/, const char* name, int syncDir) {
  return root->xDelete(root, name, syncDir);
}
int vfsAccess(sqlite3_vfs* /*vfs*/, const char* name, int flags, int* out) {
  return root->xAccess(root, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs* /*vfs*/, const char* name, int size, char* out) {
  return root->xFullPathname(root, name, size, out);
}
int vfsRandomness(sqlite3_vfs* /*vfs*/, int size, char* out) {
  return root->xRandomness(root, size, out);
}
int vfsSleep(sqlite3_vfs* /*vfs*/, int microseconds) { return root->xSleep(root, microseconds); }
int vfsCurrentTime(sqlite3_vfs* /*vfs*/, double* out) { return root->xCurrentTime(root, out); }
int vfsGetLastError(sqlite3_vfs* /*vfs*/, int size, char* out) {
  return root->xGetLastError(root, size, out);
}

// Static, because SQLite keeps the pointer after registration instead of copying the structure.
sqlite3_vfs vfs{};

void registerVfs() {
  if (sqlite3_initialize() != SQLITE_OK) throw std::runtime_error("SQLite does not start");
  root = sqlite3_vfs_find(nullptr);
  vfs.iVersion = 1;
  // SQLite allocates this many bytes for an open file, so it must cover both our record and the
  // real file behind it.
  vfs.szOsFile = static_cast<int>(sizeof(ShiftedFile)) + root->szOsFile;
  vfs.mxPathname = root->mxPathname;
  vfs.zName = kVfsName;
  vfs.xOpen = vfsOpen;
  vfs.xDelete = vfsDelete;
  vfs.xAccess = vfsAccess;
  vfs.xFullPathname = vfsFullPathname;
  vfs.xRandomness = vfsRandomness;
  vfs.xSleep = vfsSleep;
  vfs.xCurrentTime = vfsCurrentTime;
  vfs.xGetLastError = vfsGetLastError;
  // The 0 keeps this VFS from becoming the default; connections opened without its name still see
  // plain files.
  if (sqlite3_vfs_register(&vfs, 0) != SQLITE_OK) throw std::runtime_error("VFS not registered");
}

}  // namespace

// If registration throws, the flag stays unset and the next call tries again. The returned name
// has static lifetime.
const char* vfsName() {
  static std::once_flag once;
  std::call_once(once, registerVfs);
  return kVfsName;
}

std::string header() {
  // Bytes that are not set below stay zero.
  std::string page(kHeaderSize, '\0');
  std::memcpy(page.data(), database::kJetPageMark.data(), database::kJetPageMark.size());
  std::memcpy(page.data() + database::kJetPageMark.size(), database::kJetFormatName.data(),
              database::kJetFormatName.size());
  page[kVersionOffset] = '\x01';
  return page;
}

// Expects a bare SQLite file: wrapping one twice would put a second header where the image should
// start.
void wrapSqliteFile(const std::string& path) {
  std::string image;
  {
    // The inner scope closes the reader before the same path is opened for writing. The whole
    // image must be in memory by then, since opening with trunc empties the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    image.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << header() << image;
  // Flushing here brings out errors of buffered writes, which the destructor would swallow.
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace vantrel::jet_image
