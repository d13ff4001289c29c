// core_util.cpp — whole-file reads.
#include "core.h"
#include "../files/regular_open.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

// ---------------------------------------------------------------- files
//
// Only regular files are read (a symbolic link to one is fine), opened without waiting
// (regular_open.h).

// Reads all of an open regular file of the given size; the count read, short on an error.
static size_t ReadAll(int fd, unsigned char *data, size_t size)
{
    size_t count = 0;
    while (count < size) {
        ssize_t got = read(fd, data + count, size - count);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        count += (size_t)got;
    }
    return count;
}

// An open descriptor of a regular file of 1 to maxBytes bytes, or -1 after a warning.
static int OpenToLoad(const char *fileName, long long maxBytes, long long *size)
{
    int fd = -1;
    int found = OpenRegular(fileName, O_RDONLY, maxBytes, &fd, size);
    if (found == FILE_OPEN_FAILED) {
        CoreWarn("FILEIO: [%s] Failed to open file", fileName);
    } else if (found == FILE_NOT_REGULAR) {
        CoreWarn("FILEIO: [%s] Not a regular file", fileName);
    } else if (found == FILE_TOO_LARGE || *size <= 0) {
        CoreWarn("FILEIO: [%s] Failed to read file: size %lld bytes (at most %lld)", fileName,
                 *size, maxBytes);
        if (fd >= 0) close(fd);
        return -1;
    }
    return fd;
}

unsigned char *CoreLoadFileLimited(const char *fileName, unsigned int *bytesRead, long long maxBytes)
{
    if (bytesRead) *bytesRead = 0;
    if (fileName == NULL) {
        CoreWarn("FILEIO: File name provided is not valid");
        return NULL;
    }
    if (maxBytes > (long long)INT_MAX - 1) maxBytes = (long long)INT_MAX - 1;
    long long fileSize = 0;
    int fd = OpenToLoad(fileName, maxBytes, &fileSize);
    if (fd < 0) return NULL;
    size_t size = (size_t)fileSize;
    unsigned char *data = (unsigned char *)malloc(size + 1);
    if (data == NULL) {
        CoreWarn("FILEIO: [%s] Failed to allocate %zu bytes", fileName, size + 1);
        close(fd);
        return NULL;
    }
    size_t count = ReadAll(fd, data, size);
    close(fd);
    if (count != size) {
        CoreWarn("FILEIO: [%s] File partially loaded", fileName);
    }
    data[count] = 0;   // lets text readers treat the buffer as a C string
    if (bytesRead) *bytesRead = (unsigned int)count;
    return data;
}

// The whole file in a malloc'd buffer (free it with UnloadFileData); NULL and a warning when it
// cannot be read. Sizes travel as int in the image and sound loaders, so a file of 2 GB or more
// is refused whole.
unsigned char *LoadFileData(const char *fileName, unsigned int *bytesRead)
{
    return CoreLoadFileLimited(fileName, bytesRead, (long long)INT_MAX - 1);
}

void UnloadFileData(unsigned char *data) { free(data); }
