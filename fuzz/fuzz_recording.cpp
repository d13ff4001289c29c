// fuzz_recording — the recording reader: any bytes as a recording, its header opened and every
// record read through once to check it whole, then read again record by record as a replay
// does. The reader works on bytes in memory, so no file is involved; the whole file read is
// what ReadRecordingFile hands it.
#include "shell/recording.h"

#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static RecordingReader r;   // a recorded poll state is over a kilobyte
    if (!OpenRecordingReader(&r, data, size)) {
        if (r.error[0] == 0 || strchr(r.error, '\n') != nullptr) abort();   // one line, always
        return 0;
    }
    if (!CheckWholeRecording(&r)) {
        if (r.error[0] == 0) abort();
        return 0;
    }
    // Checked whole, the second pass meets exactly the polls counted, and ends as found.
    uint32_t total = r.totalPolls;
    bool hasEnd = r.hasEnd;
    if ((size_t)total > size) abort();   // every poll takes at least a byte
    int result;
    do {
        result = ReadNextRecord(&r);
        if (result == READ_POLL && !(r.poll.frameTime >= 0.0f && r.poll.frameTime <= RECORDING_MAX_FRAME_TIME)) abort();
    } while (result == READ_POLL || result == READ_CHECK);
    if (result == READ_BAD || r.polls != total || (result == READ_END) != hasEnd) abort();
    return 0;
}
