// regular_file.cpp — the game's own files (the top score, the log, sound forms, recordings) as
// stdio streams, opened through the layer's opener of files a player can replace
// (files/regular_open.h): never waiting on a FIFO, never reading a device or a folder.

#include "util/util.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

int OpenRegularFile(const char *path, const char *mode, long long maxBytes, FILE **file)
{
    *file = nullptr;
    bool append = mode[0] == 'a';
    int flags = append ? O_RDWR | O_CREAT | O_APPEND : O_RDONLY;
    int fd = -1;
    long long size = 0;
    int found = OpenRegular(path, flags, append ? -1 : maxBytes, &fd, &size);
    if (found != FILE_OPENED) return found;
    *file = fdopen(fd, mode);
    if (*file != nullptr) return FILE_OPENED;
    int openError = errno;
    close(fd);
    errno = openError;
    return FILE_OPEN_FAILED;
}

const char *FileRefusalText(int code)
{
    switch (code) {
    case FILE_NOT_REGULAR: return "not a regular file";
    case FILE_TOO_LARGE: return "larger than the game takes";
    default: return strerror(errno);
    }
}
