// core_util.cpp — random values and whole-file reads.
//
// GetRandomValue draws from the C library's rand(), which InitWindow seeds with the time (the
// game's own generator is separate; only the camera shake uses this one).
#include "core.h"

#include <stdio.h>
#include <stdlib.h>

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
// cannot be read.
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
    fseek(file, 0, SEEK_END);
    long size = ftell(file);
    fseek(file, 0, SEEK_SET);
    if (size <= 0) {
        CoreWarn("FILEIO: [%s] Failed to read file", fileName);
        fclose(file);
        return NULL;
    }
    unsigned char *data = (unsigned char *)malloc((size_t)size + 1);
    size_t count = data ? fread(data, 1, (size_t)size, file) : 0;
    fclose(file);
    if (count != (size_t)size) {
        CoreWarn("FILEIO: [%s] File partially loaded", fileName);
    }
    if (data) data[count] = 0;   // lets text readers treat the buffer as a C string
    if (bytesRead) *bytesRead = (unsigned int)count;
    return data;
}

void UnloadFileData(unsigned char *data) { free(data); }
