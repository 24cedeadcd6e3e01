#pragma once
// What tells one state of a file from the next without reading it: which file the name leads to,
// its length and the times it was last written and changed. A file replaced by renaming another
// over it (as QSettings and QSaveFile write) is another file even at the same length and time.
#include <QString>

#include <cstdint>

struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

// One look at the file; a missing or unreadable one has the stamp of no file.
FileStamp StampOfFile(const QString &path);
