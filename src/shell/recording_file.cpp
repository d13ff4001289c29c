// recording_file.cpp — the recording file: its writer and its reader (the layout is in recording.h).
//
// A poll record codes only what changed since the previous poll, so a run at a steady frame
// time costs a byte a frame. A recording is a file a player can replace: the reader bounds every
// count by what the format allows and every read by the bytes there are, and says in one line
// what is wrong with a file it refuses.

#include "shell/recording.h"

#include <errno.h>
#include <stdarg.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/shell.h"
#include "files/file_limits.h"
#include "util/util.h"

// The longest record: a poll with every key and every pad changed.
static const size_t MAX_POLL_RECORD =
    1 + 4 + 2 + 2 * BACKEND_MAX_KEYS + 1 + BACKEND_MAX_GAMEPADS * (8 + 4 * BACKEND_MAX_PAD_AXES + BACKEND_PAD_NAME_LENGTH);

// ------------------------------------------------------------------ writing

static void Put8(RecordingWriter *w, unsigned v) { w->buffer[w->used++] = (unsigned char)v; }

// Low byte first, as are the wider writers below. A key change of 0x8005 goes out as the bytes 05
// 80.
static void Put16(RecordingWriter *w, unsigned v)
{
    Put8(w, v & 0xFF);
    Put8(w, (v >> 8) & 0xFF);
}

static void Put32(RecordingWriter *w, uint32_t v)
{
    for (int i = 0; i < 4; i++) Put8(w, (v >> (8 * i)) & 0xFF);
}

static void Put64(RecordingWriter *w, uint64_t v)
{
    for (int i = 0; i < 8; i++) Put8(w, (unsigned)((v >> (8 * i)) & 0xFF));
}

// The float's bits are copied rather than converted, so the reader gets back exactly the value the
// game saw. 1.0f has the bits 0x3F800000 and is stored as 00 00 80 3F.
static void PutFloat(RecordingWriter *w, float f)
{
    uint32_t bits;
    memcpy(&bits, &f, sizeof bits);
    Put32(w, bits);
}

// Writes everything buffered, going on after short writes. The buffer is emptied only once all of
// it is out. The first failure is final: failed stays set and every later call answers false
// without touching the file.
bool FlushRecording(RecordingWriter *w)
{
    if (w->failed) return false;
    if (w->fd < 0) return true;   // not open yet: the records stay buffered
    size_t done = 0;
    while (done < w->used) {
        ssize_t n = write(w->fd, w->buffer + done, w->used - done);
        // A signal that interrupts the write before any byte went out is no failure; the same
        // bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that answers 0 does not set errno, yet LogWriteFailure prints its text, so a
            // fitting reason is put there.
            if (n == 0) errno = ENOSPC;
            w->failed = true;
            return false;
        }
        done += (size_t)n;
    }
    w->used = 0;
    return true;
}

// Room for the longest record, writing the buffer out first when needed.
static bool MakeRoom(RecordingWriter *w)
{
    if (w->failed) return false;
    if (w->used + MAX_POLL_RECORD <= RECORDING_BUFFER_SIZE) return true;
    // Without a file the buffer cannot be emptied, and another record might run past its end. No
    // system call has failed here, so errno is set by hand for the log line.
    if (w->fd < 0) {
        errno = ENOBUFS;
        w->failed = true;
        return false;
    }
    return FlushRecording(w);
}

// Starts the writer afresh with the header as its first bytes. They need no MakeRoom: the buffer
// is empty and the header takes at most 62 bytes (8 magic, 2 format, 1 + 31 version, 8 + 4 seeds,
// 1 + 7 top score).
void BeginRecordingWriter(RecordingWriter *w, int fd, const RecordingHeader *header)
{
    w->fd = fd;
    w->failed = false;
    w->used = 0;
    // The first poll is coded as changes from an all-zero state. OpenRecordingReader zeroes its
    // state too; both sides must start alike, or whatever poll 0 leaves out would be decoded
    // wrongly.
    memset(&w->last, 0, sizeof w->last);
    w->polls = 0;
    for (int i = 0; i < RECORDING_MAGIC_LENGTH; i++) Put8(w, (unsigned char)RECORDING_MAGIC[i]);
    Put16(w, RECORDING_FORMAT_VERSION);
    size_t length = strnlen(header->gameVersion, sizeof header->gameVersion - 1);
    Put8(w, (unsigned)length);
    for (size_t i = 0; i < length; i++) Put8(w, (unsigned char)header->gameVersion[i]);
    Put64(w, header->rngSeed);
    Put32(w, header->randSeed);
    // A length of -1 (no file) is stored as 255, which the reader turns back into -1 through
    // signed char.
    Put8(w, (unsigned)(header->topScoreFileLength & 0xFF));
    for (int i = 0; i < 7; i++) Put8(w, header->topScoreFile[i]);
}

static int CountKeyChanges(const BackendInputState *now, const BackendInputState *before)
{
    int changes = 0;
    for (int key = 0; key < BACKEND_MAX_KEYS; key++) changes += now->keys[key] != before->keys[key];
    return changes;
}

// Packs the buttons into one word, button b at bit b, so BACKEND_MAX_PAD_BUTTONS may not exceed
// 32. ReadPad unpacks them the same way.
static uint32_t ButtonBits(const BackendGamepadState *pad)
{
    uint32_t bits = 0;
    for (int b = 0; b < BACKEND_MAX_PAD_BUTTONS; b++) {
        if (pad->buttons[b]) bits |= 1u << b;
    }
    return bits;
}

// The axes are compared as bytes, not as numbers, so even a change from 0.0 to -0.0 counts and is
// replayed exactly.
static bool PadChanged(const BackendGamepadState *a, const BackendGamepadState *b)
{
    return a->connected != b->connected || a->axisCount != b->axisCount ||
           ButtonBits(a) != ButtonBits(b) || memcmp(a->axes, b->axes, sizeof a->axes) != 0 ||
           strncmp(a->name, b->name, BACKEND_PAD_NAME_LENGTH) != 0;
}

// Writes the pad's whole state, not only the part that changed. Every axis is written whatever the
// axis count says, so the record has a fixed length up to the name, which ReadPad relies on for
// its single length check.
static void PutPad(RecordingWriter *w, int index, const BackendGamepadState *pad)
{
    Put8(w, (unsigned)index);
    Put8(w, pad->connected ? 1 : 0);
    // ReadPad refuses a count above BACKEND_MAX_PAD_AXES, and a negative one would turn into a
    // large byte, so the count is held within 0 and that limit.
    int axes = pad->axisCount < 0 ? 0 : pad->axisCount > BACKEND_MAX_PAD_AXES ? BACKEND_MAX_PAD_AXES : pad->axisCount;
    Put8(w, (unsigned)axes);
    Put32(w, ButtonBits(pad));
    for (int a = 0; a < BACKEND_MAX_PAD_AXES; a++) PutFloat(w, pad->axes[a]);
    size_t length = strnlen(pad->name, BACKEND_PAD_NAME_LENGTH - 1);
    Put8(w, (unsigned)length);
    for (size_t i = 0; i < length; i++) Put8(w, (unsigned char)pad->name[i]);
}

// Writes the fields that flags announces, in the order ReadPollRecord takes them; a change to one
// needs the same change in the other. The differences are worked out again from w->last, so this
// must run before WritePollRecord replaces it.
static void PutChanges(RecordingWriter *w, const RecordedPollState *poll, unsigned flags)
{
    const BackendInputState &now = poll->input;
    const BackendInputState &before = w->last.input;
    if (flags & REC_POLL_FRAME_TIME) PutFloat(w, poll->frameTime);
    if (flags & REC_POLL_KEYS) {
        Put16(w, (unsigned)CountKeyChanges(&now, &before));
        for (int key = 0; key < BACKEND_MAX_KEYS; key++) {
            // The top bit tells down from up, which leaves 15 bits for the key code. Key 5 is
            // 0x8005 when it goes down and 0x0005 when it comes up.
            if (now.keys[key] != before.keys[key]) Put16(w, (unsigned)key | (now.keys[key] ? 0x8000u : 0u));
        }
    }
    if (flags & REC_POLL_PADS) {
        int count = 0;
        for (int p = 0; p < BACKEND_MAX_GAMEPADS; p++) count += PadChanged(&now.pads[p], &before.pads[p]);
        Put8(w, (unsigned)count);
        for (int p = 0; p < BACKEND_MAX_GAMEPADS; p++) {
            if (PadChanged(&now.pads[p], &before.pads[p])) PutPad(w, p, &now.pads[p]);
        }
    }
}

// Codes one poll against the previous one. When there is no room it returns before changing last
// or polls, so both still describe the last poll that was taken. If nothing changed, the record is
// the single byte 0x80.
bool WritePollRecord(RecordingWriter *w, const RecordedPollState *poll)
{
    if (!MakeRoom(w)) return false;
    unsigned flags = 0;
    // Compared by bits, so a frame time that is not a number still equals itself and is not
    // written again at each poll.
    if (memcmp(&poll->frameTime, &w->last.frameTime, sizeof poll->frameTime) != 0) flags |= REC_POLL_FRAME_TIME;
    if (CountKeyChanges(&poll->input, &w->last.input) > 0) flags |= REC_POLL_KEYS;
    for (int p = 0; p < BACKEND_MAX_GAMEPADS; p++) {
        if (PadChanged(&poll->input.pads[p], &w->last.input.pads[p])) flags |= REC_POLL_PADS;
    }
    if (poll->input.closeRequested) flags |= REC_POLL_CLOSE;
    Put8(w, REC_TAG_POLL | flags);
    PutChanges(w, poll, flags);
    w->last = *poll;
    // A close request belongs to one poll and is flagged from that poll alone, not as a change, so
    // it is not carried into the remembered state.
    w->last.input.closeRequested = false;
    w->polls++;
    return true;
}

// The parts go out in the order of the PART_* list, 8 bytes each, 40 in all. That order is thus
// part of the file format.
static void PutFingerprint(RecordingWriter *w, const StateFingerprint *print)
{
    for (int i = 0; i < PART_COUNT; i++) Put64(w, print->part[i]);
}

// poll is the number of the poll written last, not the count. ObservePoll takes it before writing:
// for poll 60 it passes 60 while w->polls has become 61, and ReadCheckRecord demands just that
// difference.
bool WriteCheckRecord(RecordingWriter *w, uint32_t poll, const StateFingerprint *print)
{
    if (!MakeRoom(w)) return false;
    Put8(w, REC_TAG_CHECK);
    Put32(w, poll);
    PutFingerprint(w, print);
    return true;
}

// Flushes at once, since no later record would push these bytes out. Unlike a check record it
// stores the count of polls, not the number of the last one.
bool WriteEndRecord(RecordingWriter *w, int cause, const StateFingerprint *print)
{
    if (!MakeRoom(w)) return false;
    Put8(w, REC_TAG_END);
    Put32(w, w->polls);
    Put8(w, (unsigned)cause);
    PutFingerprint(w, print);
    return FlushRecording(w);
}

// ------------------------------------------------------------------ reading

static bool Fail(RecordingReader *r, const char *format, ...) __attribute__((format(printf, 2, 3)));

// Always answers false, so that a caller can set the reason and give up in one return statement. A
// text longer than r->error is cut to fit.
static bool Fail(RecordingReader *r, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    vsnprintf(r->error, sizeof r->error, format, args);
    va_end(args);
    return false;
}

// Subtracts rather than adding n to at, which could wrap for a large n. This holds as long as at
// never passes size, which is why each read is checked first.
static bool Have(RecordingReader *r, size_t n) { return r->size - r->at >= n; }

// Callers check Have first.
static unsigned Get8(RecordingReader *r) { return r->bytes[r->at++]; }

static unsigned Get16(RecordingReader *r)
{
    // Read in a statement of its own: within one expression the two Get8 calls could run in either
    // order and swap the bytes.
    unsigned lo = Get8(r);
    return lo | (Get8(r) << 8);
}

static uint32_t Get32(RecordingReader *r)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; i++) v |= (uint32_t)Get8(r) << (8 * i);
    return v;
}

static uint64_t Get64(RecordingReader *r)
{
    uint64_t v = 0;
    // The byte is widened before the shift, as shifting a 32-bit value by 32 or more is undefined.
    for (int i = 0; i < 8; i++) v |= (uint64_t)Get8(r) << (8 * i);
    return v;
}

static float GetFloat(RecordingReader *r)
{
    uint32_t bits = Get32(r);
    float f;
    memcpy(&f, &bits, sizeof f);
    return f;
}

// Names the offset where the bytes run out, not where the unfinished record began.
static bool Truncated(RecordingReader *r)
{
    return Fail(r, "the recording is cut short at byte %zu (a damaged or unfinished copy)", r->size);
}

// A text from the file, fit for a one-line message: anything but printable ASCII becomes '?'.
static void PrintableCopy(char *out, const char *text)
{
    size_t i = 0;
    // Bytes above 0x7F become '?' whether char is signed or not: they fail the first comparison as
    // negative values or the second as large ones. out needs as much room as text with its closing
    // zero.
    for (; text[i] != 0; i++) out[i] = text[i] >= 0x20 && text[i] < 0x7F ? text[i] : '?';
    out[i] = 0;
}

bool OpenRecordingReader(RecordingReader *r, const unsigned char *bytes, size_t size)
{
    memset(r, 0, sizeof *r);
    // Only the pointer is kept, so the caller's bytes must outlive the reader.
    r->bytes = bytes;
    r->size = size;
    if (size < RECORDING_MAGIC_LENGTH || memcmp(bytes, RECORDING_MAGIC, RECORDING_MAGIC_LENGTH) != 0) {
        return Fail(r, "not a BRISKVANE recording (its first bytes are not \"%s\")", RECORDING_MAGIC);
    }
    r->at = RECORDING_MAGIC_LENGTH;
    if (!Have(r, 3)) return Truncated(r);
    RecordingHeader &h = r->header;
    h.formatVersion = (int)Get16(r);
    // Checked before anything further is decoded, because another format may lay out the rest
    // differently.
    if (h.formatVersion > RECORDING_FORMAT_VERSION) {
        return Fail(r, "the recording's format %d is newer than this program's (%d)", h.formatVersion,
                    RECORDING_FORMAT_VERSION);
    }
    if (h.formatVersion < 1) return Fail(r, "the recording's format %d is unknown", h.formatVersion);
    size_t length = Get8(r);
    // A length of 32 or more would leave no room for the closing zero in gameVersion.
    if (length >= sizeof h.gameVersion) return Fail(r, "the recording's game version is %zu bytes long", length);
    // One check covers the rest of the header: the version text, both seeds, the top-score length
    // and its 7 bytes. A 5-byte version needs 25 bytes here.
    if (!Have(r, length + 8 + 4 + 1 + 7)) return Truncated(r);
    memcpy(h.gameVersion, bytes + r->at, length);
    h.gameVersion[length] = 0;
    r->at += length;
    // The version must match exactly, older or newer.
    if (strcmp(h.gameVersion, GameVersion()) != 0) {
        char shown[sizeof h.gameVersion];
        PrintableCopy(shown, h.gameVersion);
        return Fail(r, "the recording was made by BRISKVANE %s, this is %s", shown, GameVersion());
    }
    h.rngSeed = Get64(r);
    h.randSeed = Get32(r);
    h.topScoreFileLength = (int)(signed char)Get8(r);
    for (int i = 0; i < 7; i++) h.topScoreFile[i] = (unsigned char)Get8(r);
    if (h.topScoreFileLength < -1 || h.topScoreFileLength > 7) {
        return Fail(r, "the recording's top-score length %d is not 0 to 7", h.topScoreFileLength);
    }
    return true;
}

// Applies the changes on top of the keys held since the previous poll; a key that is not named
// keeps its state.
static bool ReadKeyChanges(RecordingReader *r)
{
    if (!Have(r, 2)) return Truncated(r);
    unsigned count = Get16(r);
    if (count > BACKEND_MAX_KEYS) return Fail(r, "poll %u changes %u keys", r->polls, count);
    // Covers every change in the loop below, 2 bytes each.
    if (!Have(r, 2 * (size_t)count)) return Truncated(r);
    for (unsigned i = 0; i < count; i++) {
        unsigned change = Get16(r);
        unsigned key = change & 0x7FFF;
        if (key >= BACKEND_MAX_KEYS) return Fail(r, "poll %u names key %u", r->polls, key);
        r->poll.input.keys[key] = (change & 0x8000) != 0;
    }
    return true;
}

static bool ReadPad(RecordingReader *r)
{
    // Covers everything up to the name: index, connected, axis count and button word make 7 bytes,
    // then the axes, then the name's length byte. The name itself is checked once its length is
    // known.
    if (!Have(r, 7 + 4 * BACKEND_MAX_PAD_AXES + 1)) return Truncated(r);
    unsigned index = Get8(r);
    if (index >= BACKEND_MAX_GAMEPADS) return Fail(r, "poll %u names gamepad %u", r->polls, index);
    BackendGamepadState &pad = r->poll.input.pads[index];
    pad.connected = Get8(r) != 0;
    pad.axisCount = (int)Get8(r);
    // The count comes from one unsigned byte and cannot be negative, so only the upper limit is
    // tested.
    if (pad.axisCount > BACKEND_MAX_PAD_AXES) return Fail(r, "poll %u gives a pad %d axes", r->polls, pad.axisCount);
    uint32_t bits = Get32(r);
    for (int b = 0; b < BACKEND_MAX_PAD_BUTTONS; b++) pad.buttons[b] = (bits >> b) & 1u;
    for (int a = 0; a < BACKEND_MAX_PAD_AXES; a++) {
        pad.axes[a] = GetFloat(r);
        if (!isfinite(pad.axes[a])) return Fail(r, "poll %u gives a pad axis no number", r->polls);
    }
    size_t length = Get8(r);
    if (length >= BACKEND_PAD_NAME_LENGTH) return Fail(r, "poll %u gives a pad name of %zu bytes", r->polls, length);
    if (!Have(r, length)) return Truncated(r);
    memcpy(pad.name, r->bytes + r->at, length);
    // Clears what a longer earlier name left behind and ends the text; length is below
    // BACKEND_PAD_NAME_LENGTH here, so at least one zero is written.
    memset(pad.name + length, 0, BACKEND_PAD_NAME_LENGTH - length);
    r->at += length;
    return true;
}

// Decodes over r->poll, which still holds the previous poll, so whatever the flags leave out stays
// as it was. After a failure r->poll may be half updated and must not be used.
static bool ReadPollRecord(RecordingReader *r, unsigned flags)
{
    if (flags & ~(unsigned)(REC_POLL_FRAME_TIME | REC_POLL_KEYS | REC_POLL_PADS | REC_POLL_CLOSE)) {
        return Fail(r, "poll %u has unknown flags 0x%02x", r->polls, flags);
    }
    if (flags & REC_POLL_FRAME_TIME) {
        if (!Have(r, 4)) return Truncated(r);
        float t = GetFloat(r);
        // Written as a negated range so that a value that is not a number, for which both
        // comparisons are false, is refused too.
        if (!(t >= 0.0f && t <= RECORDING_MAX_FRAME_TIME)) {
            return Fail(r, "poll %u gives a frame time of %g s", r->polls, (double)t);
        }
        r->poll.frameTime = t;
    }
    if ((flags & REC_POLL_KEYS) && !ReadKeyChanges(r)) return false;
    if (flags & REC_POLL_PADS) {
        if (!Have(r, 1)) return Truncated(r);
        unsigned count = Get8(r);
        if (count > BACKEND_MAX_GAMEPADS) return Fail(r, "poll %u changes %u pads", r->polls, count);
        for (unsigned i = 0; i < count; i++) {
            if (!ReadPad(r)) return false;
        }
    }
    // Set at every poll, unlike keys and pads, so a close request lasts for one poll only.
    r->poll.input.closeRequested = (flags & REC_POLL_CLOSE) != 0;
    // Counted last, so the messages above give the number of the poll being read, starting from 0.
    r->polls++;
    return true;
}

static bool ReadFingerprintParts(RecordingReader *r)
{
    if (!Have(r, 8 * PART_COUNT)) return Truncated(r);
    for (int i = 0; i < PART_COUNT; i++) r->check.part[i] = Get64(r);
    return true;
}

// A check record: the fingerprint of the poll just read.
static bool ReadCheckRecord(RecordingReader *r)
{
    if (!Have(r, 4)) return Truncated(r);
    r->checkPoll = Get32(r);
    if (!ReadFingerprintParts(r)) return false;
    // After poll 60 has been read, polls is 61, so only a fingerprint numbered 60 fits.
    if (r->checkPoll + 1 != r->polls) {
        return Fail(r, "a fingerprint of poll %u follows poll %u", r->checkPoll, r->polls - 1);
    }
    return true;
}

static bool NothingAfterEnd(RecordingReader *r)
{
    return r->at == r->size || Fail(r, "the recording goes on after its end");
}

// The end record: the poll count, how the run ended and the last fingerprint.
static bool ReadEndRecord(RecordingReader *r)
{
    if (!Have(r, 5)) return Truncated(r);
    r->endPolls = Get32(r);
    r->endCause = (int)Get8(r);
    if (r->endCause != END_BY_GAME && r->endCause != END_BY_SIGNAL) {
        return Fail(r, "the recording's end gives an unknown cause %d", r->endCause);
    }
    if (!ReadFingerprintParts(r)) return false;
    // A count, not a number: a run whose last poll is 60 ends with 61.
    if (r->endPolls != r->polls) {
        return Fail(r, "the recording ends after %u polls but holds %u", r->endPolls, r->polls);
    }
    // From here on ReadNextRecord decodes nothing more and repeats the outcome of the check below.
    r->ended = true;
    return NothingAfterEnd(r);
}

// Decodes one record and moves r past it. The tag's top bit marks a poll and its other seven bits
// are the flags: 0x81 is a poll with only a new frame time. Without that bit the whole byte names
// the record.
int ReadNextRecord(RecordingReader *r)
{
    if (r->ended) return NothingAfterEnd(r) ? READ_END : READ_BAD;
    // Also guards the Get8 below, which does not check for itself.
    if (r->at == r->size) return READ_STOP;
    unsigned tag = Get8(r);
    if (tag & REC_TAG_POLL) return ReadPollRecord(r, tag & 0x7F) ? READ_POLL : READ_BAD;
    switch (tag) {
    case REC_TAG_CHECK: return ReadCheckRecord(r) ? READ_CHECK : READ_BAD;
    case REC_TAG_END: return ReadEndRecord(r) ? READ_END : READ_BAD;
    default:
        // Get8 has already stepped past the tag, so its offset is one less.
        Fail(r, "unknown record 0x%02x at byte %zu", tag, r->at - 1);
        return READ_BAD;
    }
}

// Meant to be called right after OpenRecordingReader, as it rewinds to wherever r stood on entry.
// Bytes that stop on a record boundary pass as well, with hasEnd false. On damage r is left where
// reading failed, with its error.
bool CheckWholeRecording(RecordingReader *r)
{
    // A copy of the whole reader, so that restoring it also resets the decoded input, the poll
    // count and ended, not just the offset.
    RecordingReader start = *r;
    int result;
    do {
        result = ReadNextRecord(r);
    } while (result == READ_POLL || result == READ_CHECK);
    if (result == READ_BAD) return false;
    start.hasEnd = result == READ_END;
    start.totalPolls = r->polls;
    *r = start;
    return true;
}

unsigned char *ReadRecordingFile(const char *path, size_t *size, char *error, size_t errorSize)
{
    FILE *file = nullptr;
    int opened = OpenRegularFile(path, "rb", RECORDING_FILE_MAX_BYTES, &file);
    if (opened != FILE_OPENED) {
        snprintf(error, errorSize, "cannot open %s (%s)", path, FileRefusalText(opened));
        return nullptr;
    }
    struct stat st;
    // The size is taken from the open file rather than from the path, so it belongs to the very
    // file that is read. If it cannot be had, 0 is assumed, and then only an empty file passes the
    // test below.
    size_t want = fstat(fileno(file), &st) == 0 ? (size_t)st.st_size : 0;
    // malloc(0) may answer null, which would look like a failure. An empty file thus gives valid
    // bytes of size 0, which OpenRecordingReader then refuses.
    unsigned char *bytes = (unsigned char *)malloc(want > 0 ? want : 1);
    size_t got = bytes != nullptr ? fread(bytes, 1, want, file) : 0;
    // A file that shrank since fstat gives too few bytes, and one that grew still has a byte for
    // fgetc; both are refused.
    bool whole = bytes != nullptr && got == want && fgetc(file) == EOF && !ferror(file);
    fclose(file);
    if (!whole) {
        snprintf(error, errorSize, "cannot read %s whole", path);
        free(bytes);
        return nullptr;
    }
    *size = got;
    return bytes;
}
