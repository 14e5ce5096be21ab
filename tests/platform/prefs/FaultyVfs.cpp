/*
 * Puts a layer between SQLite and its default VFS that passes calls on, except that file writes
 * and growth of the shared-memory index fail while failWith is not 0. The constructor remembers
 * the current default in wrapped, fills in faulty and registers it as the new default; the
 * destructor undoes this. SQLite then opens files through Open, which attaches kMethods, and each
 * method there forwards to the inner file. This state belongs to the file and not to an object, so
 * one FaultyVfs may exist at a time.
 */
#include "FaultyVfs.h"

#include <sqlite3.h>

#include <atomic>

namespace strike::test {
namespace {

// 0 lets writes through; any other value is the SQLite code they return. It is atomic so that a
// test can change it while a connection on another thread is writing.
std::atomic<int> failWith{0};
sqlite3_vfs* wrapped = nullptr;
sqlite3_vfs faulty{};

// Each open file is our sqlite3_file header followed by the wrapped VFS's own file object.
sqlite3_file* Inner(sqlite3_file* file) {
    // Skips our header: where sqlite3_file is one 8-byte pointer, the inner object starts at byte
    // 8. The constructor sizes szOsFile to match this layout.
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(sqlite3_file));
}
const sqlite3_io_methods& Of(sqlite3_file* file) {
    // Needs an inner file with its method table set, which Open makes sure of before SQLite gets
    // to see kMethods.
    return *Inner(file)->pMethods;
}

int Close(sqlite3_file* f) {
    return Of(f).xClose(Inner(f));
}
int Read(sqlite3_file* f, void* data, int size, sqlite3_int64 offset) {
    return Of(f).xRead(Inner(f), data, size, offset);
}
int Write(sqlite3_file* f, const void* data, int size, sqlite3_int64 offset) {
    // Returns before the wrapped VFS is reached, so a failed write leaves the file's bytes
    // untouched.
    if (const int rc = failWith.load()) return rc;
    return Of(f).xWrite(Inner(f), data, size, offset);
}
// Truncating and syncing still work while writes fail, so those steps of a commit or rollback are
// not disturbed.
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Of(f).xTruncate(Inner(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return Of(f).xSync(Inner(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Of(f).xFileSize(Inner(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Of(f).xLock(Inner(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Of(f).xUnlock(Inner(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Of(f).xCheckReservedLock(Inner(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Of(f).xFileControl(Inner(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Of(f).xSectorSize(Inner(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Of(f).xDeviceCharacteristics(Inner(f));
}
// With extend at 0 the call asks for a region without growing the index, so it is passed on even
// while writes fail.
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    // SQLite grows the index by writing to it, which fails like this on a full disk.
    if (extend && failWith.load()) return SQLITE_IOERR_SHMSIZE;
    return Of(f).xShmMap(Inner(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Of(f).xShmLock(Inner(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Of(f).xShmBarrier(Inner(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Of(f).xShmUnmap(Inner(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int size, void** out) {
    return Of(f).xFetch(Inner(f), offset, size, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Of(f).xUnfetch(Inner(f), offset, page);
}

// The entries are matched by position and must keep the order of the SQLite struct. Version 3
// tells SQLite that the shared-memory methods and the Fetch pair are present.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    // The wrapped VFS gets itself as first argument, not ours, because it may depend on its own
    // fields.
    const int rc = wrapped->xOpen(wrapped, name, Inner(file), flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even if opening failed. Copying the inner
    // state therefore closes the inner file exactly when it needs closing.
    file->pMethods = Inner(file)->pMethods ? &kMethods : nullptr;
    return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return wrapped->xDelete(wrapped, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return wrapped->xAccess(wrapped, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return wrapped->xFullPathname(wrapped, name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return wrapped->xRandomness(wrapped, size, out);
}
int Sleep(sqlite3_vfs*, int microseconds) {
    return wrapped->xSleep(wrapped, microseconds);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return wrapped->xCurrentTime(wrapped, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return wrapped->xGetLastError(wrapped, size, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return wrapped->xCurrentTimeInt64(wrapped, out);
}

}  // namespace

FaultyVfs::FaultyVfs() {
    // A null name asks for the current default, so this has to happen before faulty is registered.
    wrapped = sqlite3_vfs_find(nullptr);
    faulty = sqlite3_vfs{};
    // Version 2 is what makes SQLite look at xCurrentTimeInt64.
    faulty.iVersion = 2;
    // SQLite allocates this many bytes per open file. With an 8-byte header and an inner size of
    // 120, for example, it is 128; anything less would let the inner file run past the block.
    faulty.szOsFile = static_cast<int>(sizeof(sqlite3_file)) + wrapped->szOsFile;
    faulty.mxPathname = wrapped->mxPathname;
    faulty.zName = "strike-faulty";
    faulty.xOpen = Open;
    faulty.xDelete = Delete;
    faulty.xAccess = Access;
    faulty.xFullPathname = FullPathname;
    faulty.xRandomness = Randomness;
    faulty.xSleep = Sleep;
    faulty.xCurrentTime = CurrentTime;
    faulty.xGetLastError = GetLastError;
    faulty.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 1 makes it the default, which is how connections opened without naming a VFS end up
    // here.
    sqlite3_vfs_register(&faulty, 1);
}

FaultyVfs::~FaultyVfs() {
    // The code outlives this object, so it is cleared for the next FaultyVfs to start with working
    // writes.
    failWith = 0;
    sqlite3_vfs_unregister(&faulty);
    // The old VFS was registered all along; registering it again with 1 makes it the default once
    // more.
    sqlite3_vfs_register(wrapped, 1);
}

void FaultyVfs::FailWrites(int rc) {
    failWith = rc;
}

}  // namespace strike::test
