// recording.h — recordings of a whole program run: the file format, its writer and reader, the
// fingerprint of the game state, and the two sessions that record and replay a run.
//
// A recording keeps what decides a run and nothing else, as the classic engines kept their demos:
// the seeds of the game's generator and of GetRandomValue's (the camera shake), the bytes of
// "user.dat" found at start, then for every input poll the frame time and raw input the next
// frame reads, each only when it changed; every 60 polls a fingerprint of the game state, and
// at the program's end the poll count and a last fingerprint. Both sessions sit at the
// platform's input poll (platform_hooks.h), so no game procedure knows about either.
//
// The file, all numbers little-endian:
//   header  "BRSKVREC", u16 format version, u8 length + the game's version, u64 game seed,
//           u32 GetRandomValue seed, i8 length of "user.dat" (0..7, -1: no file) + 7 bytes
//   poll    u8 0x80 | REC_POLL_* flags, then in flag order: f32 frame time; u16 count + u16
//           key changes (code | 0x8000 when down); u8 count + pad records (u8 pad, u8 connected,
//           u8 axis count, u32 button bits, 8 f32 axes, u8 length + name)
//   check   u8 0x01, u32 poll number, 5 u64 fingerprint parts
//   end     u8 0x02, u32 poll count, u8 END_*, 5 u64 fingerprint parts; nothing may follow
// Poll 0 is InitWindow's; poll N the one that ends displayed frame N.
#ifndef RECORDING_H
#define RECORDING_H

#include "backend.h"

#include <stddef.h>
#include <stdint.h>

#define RECORDING_MAGIC "BRSKVREC"
#define RECORDING_MAGIC_LENGTH 8
#define RECORDING_FORMAT_VERSION 1
#define RECORDING_CHECK_INTERVAL 60        // polls between fingerprints
#define RECORDING_MAX_FRAME_TIME 3600.0f   // seconds; longer frames are taken as damage

enum {
    REC_POLL_FRAME_TIME = 0x01,
    REC_POLL_KEYS = 0x02,
    REC_POLL_PADS = 0x04,
    REC_POLL_CLOSE = 0x08,
    REC_TAG_POLL = 0x80,
    REC_TAG_CHECK = 0x01,
    REC_TAG_END = 0x02
};

// How the recorded program ended (the end record).
enum {
    END_BY_GAME = 0,        // EXIT in the title menu or the close button: the input says it
    END_BY_SIGNAL = 1       // a termination signal, seen by the frame after the last poll
};

// ------------------------------------------------------------------ fingerprint (recording_state.cpp)

// The parts of the game state a fingerprint hashes apart, so that a divergence names its part.
enum {
    PART_ENTITIES,   // every entity slot, every field (of the texture, its size only)
    PART_SAND,       // both layers of the sand grid
    PART_SCORE,      // score, pending points, run counters, top score, summary, cover timers
    PART_FLOW,       // game mode, menu, flags, frame timing, ramps, banner timer, phase tickers,
                     // camera, initials entry, the ship's slot, the ticker's scroll
    PART_RANDOM,     // the game generator's state
    PART_COUNT
};

struct StateFingerprint {
    uint64_t part[PART_COUNT];
};

extern const char *const FingerprintPartNames[PART_COUNT];

// The game state as it is now; called by the sessions at a poll.
StateFingerprint TakeFingerprint(void);

// One stretch of bytes of a value in the game-state list (GAME_STATE, shared.h): the whole value,
// or one field of a record that has padding between its fields. The fingerprint hashes each
// stretch of a part into that part, in the list's order.
#define STATE_LEFT_OUT (-1)
struct StateValueBytes {
    const char *name;              // the global's name
    const char *field;             // "" for the whole value, else ".field"
    unsigned char *at;
    size_t size;
    int part;                      // PART_*, or STATE_LEFT_OUT
    const char *leftOutBecause;    // the list's reason for a value left out, else ""
};

// Every listed value's stretches, in the list's order; *count is set to their number.
const StateValueBytes *GameStateBytes(int *count);

// The state's readable summary (mode, score, counters, live entities by kind, sand cells by
// colour, generator words) into out; called by the headless replay's --state-at.
void FormatGameState(char *out, size_t size);

// ------------------------------------------------------------------ the file (recording_file.cpp)

struct RecordingHeader {
    int formatVersion;
    char gameVersion[32];
    uint64_t rngSeed;             // the game generator's seed
    unsigned int randSeed;        // GetRandomValue's seed
    int topScoreFileLength;       // bytes of "user.dat" at start, 0..7; -1: no file
    unsigned char topScoreFile[7];
};

// What one poll hands the game: decoded by the reader, or taken from the platform by the writer.
struct RecordedPollState {
    float frameTime;              // what GetFrameTime answers in the next frame
    BackendInputState input;      // closeRequested: a close request arrived at this poll
};

// The writer keeps its own buffer so that a run allocates nothing once it has started, and
// writes only whole records, so that a killed program leaves a file that ends on a record.
#define RECORDING_BUFFER_SIZE 65536
struct RecordingWriter {
    int fd;                                     // -1: not open yet, records stay buffered
    bool failed;                                // a write failed: nothing more is taken
    unsigned char buffer[RECORDING_BUFFER_SIZE];
    size_t used;
    RecordedPollState last;                     // the previous poll, to code changes only
    uint32_t polls;                             // polls written
};

// Called by the record session: the header into the buffer, then one record per call. A full
// buffer is written out first; FlushRecording writes what is buffered (nothing while fd is -1).
// Each answers false once the file cannot be written (errno says why) and failed stays set.
void BeginRecordingWriter(RecordingWriter *w, int fd, const RecordingHeader *header);
bool WritePollRecord(RecordingWriter *w, const RecordedPollState *poll);
bool WriteCheckRecord(RecordingWriter *w, uint32_t poll, const StateFingerprint *print);
bool WriteEndRecord(RecordingWriter *w, int cause, const StateFingerprint *print);
bool FlushRecording(RecordingWriter *w);

// Decoding answers, one per record.
enum {
    READ_POLL,       // poll holds the next poll's state
    READ_CHECK,      // check and checkPoll hold a fingerprint
    READ_END,        // check holds the last fingerprint, endPolls the recorded poll count
    READ_STOP,       // the bytes ended on a record boundary without an end record
    READ_BAD         // error holds a one-line reason
};

struct RecordingReader {
    const unsigned char *bytes;
    size_t size;
    size_t at;                    // offset of the next record
    RecordingHeader header;
    RecordedPollState poll;       // the state after the last poll record
    uint32_t polls;               // poll records decoded
    StateFingerprint check;
    uint32_t checkPoll;
    uint32_t endPolls;
    int endCause;                 // END_*
    bool ended;                   // an end record was read
    bool hasEnd;                  // CheckWholeRecording: the file ends with an end record
    uint32_t totalPolls;          // CheckWholeRecording: poll records in the file
    char error[160];
};

// The header of bytes[0..size) into r, ready for the first record; false with r->error set for a
// wrong magic word, a newer (or unknown) format, another game version or a short header.
bool OpenRecordingReader(RecordingReader *r, const unsigned char *bytes, size_t size);
int ReadNextRecord(RecordingReader *r);
// Reads every record through once: false with r->error at the first damage; else r is rewound
// to its first record with hasEnd and totalPolls set.
bool CheckWholeRecording(RecordingReader *r);

// A whole recording file into memory: a regular file of at most RECORDING_FILE_MAX_BYTES bytes,
// opened without waiting. Answers the bytes (free them with free) or null with error set.
unsigned char *ReadRecordingFile(const char *path, size_t *size, char *error, size_t errorSize);

// ------------------------------------------------------------------ sessions (record_run.cpp, replay_run.cpp)

// Recording: called before the window opens: FILE made new (an existing one, or a name that
// cannot be made, answers 2 after one line on standard error), the game generator's seed kept,
// randSeed given to the C library's when the window opens, "user.dat" read through
// ReadTopScoreFile, every poll buffered from then on. Called after start-up: the header written
// and the end record written at exit (a write that fails is logged and the game plays on).
// AbandonRecordSession removes the file just made, when the program stops before it starts.
int BeginRecordSession(const char *path, unsigned int randSeed);
void StartRecordSession(void);
void AbandonRecordSession(void);

// Replay options beyond the file.
struct ReplaySettings {
    bool window;          // paced at the recorded speed, stopped by the player; else as fast as it goes
    int stateAtPoll;      // print the state as text at this poll; -1: never
    bool quiet;           // headless: no report on standard output but a divergence
    int picturesEvery;    // window: every Nth frame saved as replay_FRAME.png in the starting folder
};

// Replay: the file read and checked whole (a damaged one: one line on standard error, answer 2),
// every picture's name checked free (one taken: one line, answer 2), the recorded "user.dat"
// kept in memory for the game's top-score reads and saves, the seeds given back and the input
// source set; called before the window opens.
int BeginReplaySession(const char *path, const ReplaySettings *settings);
// Called after start-up: the pace started and the report written at exit; a divergence ends the
// program with status 1.
void StartReplaySession(void);

#endif // RECORDING_H
