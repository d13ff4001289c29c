// core_util.cpp — random values and whole-file reads.
//
// GetRandomValue draws from the C library's rand(), which InitWindow seeds with the time (the
// game's own generator is separate; only the camera shake uses this one).
#include "core.h"

#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

void SetRandomSeed(unsigned int seed) { srand(seed); }

// A value in [min, max], both ends included; min > max is taken as the range the other way round.
int GetRandomValue(int min, int max)
{
    if (min > max) {
        int swap = min;
        min = max;
        max = swap;
    }
    // The span is computed in unsigned so that a full-range request does not overflow.
    unsigned int span = (unsigned int)max - (unsigned int)min + 1u;
    if (span == 0u) return min + rand();
    return (int)((unsigned int)min + (unsigned int)rand() % span);
}

// ---------------------------------------------------------------- files

bool FileExists(const char *fileName)
{
    if (fileName == NULL) return false;
    FILE *file = fopen(fileName, "rb");
    if (file == NULL) return false;
    fclose(file);
    return true;
}

// The whole file in a malloc'd buffer (free it with UnloadFileData); NULL and a warning when it
// cannot be read. Only a regular file is read: a folder or a device opens as a file on Linux but
// has no size to trust. Sizes travel as int in the image and sound loaders, so a file of 2 GB or
// more is refused whole.
unsigned char *LoadFileData(const char *fileName, unsigned int *bytesRead)
{
    if (bytesRead) *bytesRead = 0;
    if (fileName == NULL) {
        CoreWarn("FILEIO: File name provided is not valid");
        return NULL;
    }
    FILE *file = fopen(fileName, "rb");
    if (file == NULL) {
        CoreWarn("FILEIO: [%s] Failed to open file", fileName);
        return NULL;
    }
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        CoreWarn("FILEIO: [%s] Not a regular file", fileName);
        fclose(file);
        return NULL;
    }
    if (info.st_size <= 0 || info.st_size >= (off_t)INT_MAX) {
        CoreWarn("FILEIO: [%s] Failed to read file: size %lld bytes", fileName, (long long)info.st_size);
        fclose(file);
        return NULL;
    }
    size_t size = (size_t)info.st_size;
    unsigned char *data = (unsigned char *)malloc(size + 1);
    if (data == NULL) {
        CoreWarn("FILEIO: [%s] Failed to allocate %zu bytes", fileName, size + 1);
        fclose(file);
        return NULL;
    }
    size_t count = fread(data, 1, size, file);
    fclose(file);
    if (count != size) {
        CoreWarn("FILEIO: [%s] File partially loaded", fileName);
    }
    data[count] = 0;   // lets text readers treat the buffer as a C string
    if (bytesRead) *bytesRead = (unsigned int)count;
    return data;
}

void UnloadFileData(unsigned char *data) { free(data); }
