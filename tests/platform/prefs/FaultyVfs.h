#pragma once
// An SQLite VFS that wraps the default one and fails writes on demand, for faults a test
// machine cannot always produce for real. While it exists it is the default VFS, so every
// connection the store opens goes through it.
namespace strike::test {

class FaultyVfs {
  public:
    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // From now on every file write fails with `rc` (SQLITE_IOERR_WRITE, SQLITE_FULL, ...), and
    // growing the shared-memory index next to a WAL file fails as on a full disk. 0 lets writes
    // through again.
    void FailWrites(int rc);
};

}  // namespace strike::test
