#pragma once

#include <sqlite3.h>

namespace testsupport {

// What the machine refuses while a FailingFileSystem is in place.
enum class FileSystemFault {
    ReadOnlyFile,    // the database opens for reading only, as a file without write permission does
    ReadOnlyFolder,  // no file can be created beside the database (its -wal, -shm or journal)
    FullDisk,        // every write that needs space fails
};

// Puts itself in front of SQLite's default file system for its lifetime, so that a test sees the
// failures of a real machine even when run by root, whom permission bits do not stop. Every connection
// opened under it must be closed before it goes.
class FailingFileSystem {
public:
    explicit FailingFileSystem(FileSystemFault fault);
    ~FailingFileSystem();
    FailingFileSystem(const FailingFileSystem&) = delete;
    FailingFileSystem& operator=(const FailingFileSystem&) = delete;

    sqlite3_vfs* Real() const { return m_real; }
    FileSystemFault Fault() const { return m_fault; }

private:
    sqlite3_vfs m_vfs{};
    sqlite3_vfs* m_real = nullptr;
    FileSystemFault m_fault;
};

}  // namespace testsupport
