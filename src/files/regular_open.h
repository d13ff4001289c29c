// regular_open.h — opening a file that may have been replaced by something else, without
// waiting and without trusting what it is.
//
// A name may hold a FIFO, a socket, a device or a folder instead of a file. A plain open of a
// FIFO waits for a writer for ever, and /dev/zero never ends, so the file is opened without
// blocking and its kind and size are checked on the open descriptor (never on the name, which
// could change between a check and the open) before a byte is read.
//
// Called by the layer's file loader (core_util.cpp) and by the game's own files
// (util/regular_file.cpp). It lives in files/ with the limits (file_limits.h) so that both the
// layer and the game may include it without one including the other. It needs nothing but
// POSIX: a game built on an installed raylib compiles regular_open.cpp with its own sources.
#ifndef REGULAR_OPEN_H
#define REGULAR_OPEN_H

// What OpenRegular found.
enum {
    FILE_OPENED = 0,
    FILE_OPEN_FAILED,      // open refused it: errno says why (ENOENT: there is no such file)
    FILE_NOT_REGULAR,      // a folder, FIFO, device or socket: never read or written
    FILE_TOO_LARGE         // more bytes than the caller takes
};

// Opens path with the open(2) flags given (O_NONBLOCK and O_CLOEXEC added; a file created gets
// mode 0666 less the umask), but only a regular file or a link to one of at most maxBytes bytes
// (below 0: any size). *fd is the open descriptor for FILE_OPENED, -1 otherwise; *size is the
// file's size for FILE_OPENED and FILE_TOO_LARGE. On a refusal errno is as the failing call
// left it.
int OpenRegular(const char *path, int flags, long long maxBytes, int *fd, long long *size);

#endif // REGULAR_OPEN_H
