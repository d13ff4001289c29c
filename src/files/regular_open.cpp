// regular_open.cpp — the one opener of files that a player can replace (see regular_open.h).
#include "regular_open.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The kind and size check on an open descriptor: FILE_OPENED or why not.
static int CheckOpenFile(int fd, long long maxBytes, long long *size)
{
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return FILE_NOT_REGULAR;
    *size = (long long)info.st_size;
    if (maxBytes >= 0 && *size > maxBytes) return FILE_TOO_LARGE;
    return FILE_OPENED;
}

int OpenRegular(const char *path, int flags, long long maxBytes, int *fd, long long *size)
{
    *fd = -1;
    *size = 0;
    int opened = open(path, flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (opened < 0) return FILE_OPEN_FAILED;
    int found = CheckOpenFile(opened, maxBytes, size);
    if (found == FILE_OPENED) {
        *fd = opened;
        return FILE_OPENED;
    }
    int checkError = errno;
    close(opened);
    errno = checkError;
    return found;
}
