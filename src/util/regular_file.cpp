// regular_file.cpp — opening the files a player can replace without trusting what they are.
//
// A name in the run folder may hold a FIFO, a socket, a device or a folder instead of a file.
// A plain fopen of a FIFO waits for a writer for ever, and /dev/zero never ends, so the file is
// opened without blocking and its kind and size are checked on the open descriptor (never on the
// name, which could change between a check and the open) before a byte is read.

#include "util/util.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

// The kind and size check on an open descriptor: FILE_OPENED or why not.
static int CheckOpenFile(int fd, long long maxBytes)
{
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return FILE_NOT_REGULAR;
    if (maxBytes >= 0 && (long long)info.st_size > maxBytes) return FILE_TOO_LARGE;
    return FILE_OPENED;
}

int OpenRegularFile(const char *path, const char *mode, long long maxBytes, FILE **file)
{
    *file = nullptr;
    bool append = mode[0] == 'a';
    int flags = append ? O_RDWR | O_CREAT | O_APPEND : O_RDONLY;
    int fd = open(path, flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return FILE_OPEN_FAILED;
    int found = CheckOpenFile(fd, append ? -1 : maxBytes);
    if (found == FILE_OPENED) {
        *file = fdopen(fd, mode);
        if (*file != nullptr) return FILE_OPENED;
        found = FILE_OPEN_FAILED;
    }
    int openError = errno;
    close(fd);
    errno = openError;
    return found;
}

const char *FileRefusalText(int code)
{
    switch (code) {
    case FILE_NOT_REGULAR: return "not a regular file";
    case FILE_TOO_LARGE: return "larger than the game takes";
    default: return strerror(errno);
    }
}
