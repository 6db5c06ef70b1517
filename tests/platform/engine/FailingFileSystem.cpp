/*
 * Implements an SQLite file system (VFS) that passes calls to the default one and refuses some of
 * them according to the chosen fault. Constructing a FailingFileSystem registers it as the
 * default, so connections opened afterwards go through Open, which wraps the real file in a
 * ShimFile. From then on SQLite calls the functions in kMethods, which find the real file through
 * the wrapper. The fault is applied at open, at write and when mapping shared memory.
 */
#include "FailingFileSystem.h"

namespace testsupport {

namespace {

// Our file comes first, the real file's own state right after it.
struct ShimFile {
    // Must stay the first member: SQLite knows only this part, and Of casts its pointer back to
    // the whole ShimFile.
    sqlite3_file base;
    // Copied from the file system at open, so file calls need no way back to it.
    FileSystemFault fault;
    sqlite3_file* real;
};

// The constructor stores the object in pAppData, the field SQLite leaves to the VFS's owner.
const FailingFileSystem& ShimOf(sqlite3_vfs* vfs) {
    return *static_cast<const FailingFileSystem*>(vfs->pAppData);
}

sqlite3_vfs* RealOf(sqlite3_vfs* vfs) {
    return ShimOf(vfs).Real();
}

ShimFile& Of(sqlite3_file* file) {
    return *reinterpret_cast<ShimFile*>(file);
}

const sqlite3_io_methods& Real(sqlite3_file* file) {
    return *Of(file).real->pMethods;
}

int Close(sqlite3_file* file) {
    return Real(file).xClose(Of(file).real);
}
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(file).xRead(Of(file).real, buffer, amount, offset);
}
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    // Refuses every write, even one over existing bytes. Reads, truncation and syncing still reach
    // the real file.
    if (Of(file).fault == FileSystemFault::FullDisk) {
        return SQLITE_FULL;
    }
    return Real(file).xWrite(Of(file).real, buffer, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    return Real(file).xTruncate(Of(file).real, size);
}
int Sync(sqlite3_file* file, int flags) {
    return Real(file).xSync(Of(file).real, flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Real(file).xFileSize(Of(file).real, size);
}
int Lock(sqlite3_file* file, int level) {
    return Real(file).xLock(Of(file).real, level);
}
int Unlock(sqlite3_file* file, int level) {
    return Real(file).xUnlock(Of(file).real, level);
}
int CheckReservedLock(sqlite3_file* file, int* reserved) {
    return Real(file).xCheckReservedLock(Of(file).real, reserved);
}
int FileControl(sqlite3_file* file, int operation, void* argument) {
    return Real(file).xFileControl(Of(file).real, operation, argument);
}
int SectorSize(sqlite3_file* file) {
    return Real(file).xSectorSize(Of(file).real);
}
int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file).xDeviceCharacteristics(Of(file).real);
}
// The shared-memory index is a file beside the database, created and grown on first use.
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
    if (Of(file).fault == FileSystemFault::ReadOnlyFolder) {
        return SQLITE_CANTOPEN;
    }
    // Only a request that may grow the index fails; with extend at 0 the call just looks for an
    // existing region and needs no space.
    if (Of(file).fault == FileSystemFault::FullDisk && extend != 0) {
        return SQLITE_IOERR_SHMSIZE;
    }
    return Real(file).xShmMap(Of(file).real, region, size, extend, memory);
}
int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
    return Real(file).xShmLock(Of(file).real, offset, count, flags);
}
void ShmBarrier(sqlite3_file* file) {
    Real(file).xShmBarrier(Of(file).real);
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Real(file).xShmUnmap(Of(file).real, deleteFlag);
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pointer) {
    return Real(file).xFetch(Of(file).real, offset, amount, pointer);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer) {
    return Real(file).xUnfetch(Of(file).real, offset, pointer);
}

// Version 3 tells SQLite that the shared-memory entries (from version 2) and the fetch entries
// (from version 3) are present. Without them it would not use write-ahead logging in the normal
// way or memory-mapped reads.
const sqlite3_io_methods kMethods = {
    .iVersion = 3,
    .xClose = Close,
    .xRead = Read,
    .xWrite = Write,
    .xTruncate = Truncate,
    .xSync = Sync,
    .xFileSize = FileSize,
    .xLock = Lock,
    .xUnlock = Unlock,
    .xCheckReservedLock = CheckReservedLock,
    .xFileControl = FileControl,
    .xSectorSize = SectorSize,
    .xDeviceCharacteristics = DeviceCharacteristics,
    .xShmMap = ShmMap,
    .xShmLock = ShmLock,
    .xShmBarrier = ShmBarrier,
    .xShmUnmap = ShmUnmap,
    .xFetch = Fetch,
    .xUnfetch = Unfetch,
};

// A failed query counts as not existing.
bool Exists(sqlite3_vfs* real, const char* name) {
    int exists = 0;
    return real->xAccess(real, name, SQLITE_ACCESS_EXISTS, &exists) == SQLITE_OK && exists != 0;
}

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    const FailingFileSystem& shim = ShimOf(vfs);
    ShimFile& wrapped = Of(file);
    // SQLite calls xClose after a failed open whenever pMethods is set. Clearing it first keeps
    // the early return below from closing a file that was never opened.
    wrapped.base.pMethods = nullptr;
    const bool mainDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    // The main database loses its write and create flags, so the real open yields a read-only file
    // and reports that through outFlags. Journals and other files keep their flags.
    if (shim.Fault() == FileSystemFault::ReadOnlyFile && mainDatabase) {
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    // Temporary files come without a name and are not counted as created beside the database.
    // Existing side files still open under ReadOnlyFolder, and so does a new main database.
    const bool creates = name != nullptr && (flags & SQLITE_OPEN_CREATE) != 0 && !Exists(shim.Real(), name);
    if (shim.Fault() == FileSystemFault::ReadOnlyFolder && !mainDatabase && creates) {
        return SQLITE_CANTOPEN;
    }
    wrapped.fault = shim.Fault();
    // The real file's state lives in the same block, directly behind the wrapper; the
    // constructor's szOsFile makes SQLite allocate enough for both.
    wrapped.real = reinterpret_cast<sqlite3_file*>(&wrapped + 1);
    const int result = shim.Real()->xOpen(shim.Real(), name, wrapped.real, flags, outFlags);
    // Follows the real file even when the open failed: if it set its methods it needs closing, and
    // SQLite will do that only if the wrapper has methods too.
    if (wrapped.real->pMethods != nullptr) {
        wrapped.base.pMethods = &kMethods;
    }
    return result;
}

// This and the functions below hand on the real VFS, not the one they were called with, because
// the real one expects its own structure.
int Delete(sqlite3_vfs* vfs, const char* name, int syncDirectory) {
    return RealOf(vfs)->xDelete(RealOf(vfs), name, syncDirectory);
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
    return RealOf(vfs)->xAccess(RealOf(vfs), name, flags, result);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return RealOf(vfs)->xFullPathname(RealOf(vfs), name, size, out);
}
int Randomness(sqlite3_vfs* vfs, int size, char* out) {
    return RealOf(vfs)->xRandomness(RealOf(vfs), size, out);
}
int Sleep(sqlite3_vfs* vfs, int microseconds) {
    return RealOf(vfs)->xSleep(RealOf(vfs), microseconds);
}
int CurrentTime(sqlite3_vfs* vfs, double* now) {
    return RealOf(vfs)->xCurrentTime(RealOf(vfs), now);
}
int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return RealOf(vfs)->xGetLastError(RealOf(vfs), size, out);
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
    return RealOf(vfs)->xCurrentTimeInt64(RealOf(vfs), now);
}

}  // namespace

// The default file system must be looked up before registering, or the lookup would find this
// object itself.
FailingFileSystem::FailingFileSystem(FileSystemFault fault)
    : m_real(sqlite3_vfs_find(nullptr)), m_fault(fault) {
    m_vfs.iVersion = 2;
    m_vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + m_real->szOsFile;
    m_vfs.mxPathname = m_real->mxPathname;
    m_vfs.zName = "kalo-failing";
    m_vfs.pAppData = this;
    m_vfs.xOpen = Open;
    m_vfs.xDelete = Delete;
    m_vfs.xAccess = Access;
    m_vfs.xFullPathname = FullPathname;
    m_vfs.xRandomness = Randomness;
    m_vfs.xSleep = Sleep;
    m_vfs.xCurrentTime = CurrentTime;
    m_vfs.xGetLastError = GetLastError;
    m_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 1 makes it the default, so code that opens a database without naming a file system gets
    // it.
    sqlite3_vfs_register(&m_vfs, 1);
}

FailingFileSystem::~FailingFileSystem() {
    // The real file system becomes the default again first; unregistering the current default
    // would leave SQLite to pick a replacement.
    sqlite3_vfs_register(m_real, 1);
    sqlite3_vfs_unregister(&m_vfs);
}

}  // namespace testsupport
