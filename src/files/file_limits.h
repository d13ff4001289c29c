// file_limits.h — how much of each file a player can replace the game will take, in one table.
//
// Every picture, font, shader, sound form and recorded sound in the run folder can be swapped
// for anything: a picture of a billion pixels, a shader of 50 MB, a form that plays for an hour.
// Each limit below sits far above what the game's own files need, so they all load exactly as
// they always did, and far enough below the machine's memory that a folder at every limit at
// once still starts the game in well under 600 MB. A file over a limit is refused whole, with a
// log line naming the file and the limit, and the game runs on with the fallback it has for a
// missing file (an empty texture, the default font or shader, a silent sound).
//
// The platform layer's loaders and the game's own readers both read this table; it holds
// constants only, so a build against an installed raylib includes it unchanged.
#ifndef FILE_LIMITS_H
#define FILE_LIMITS_H

// ------------------------------------------------------------------ file sizes, checked before reading
//
// The game's own files:     largest        limit
//   pictures and fonts      75 KB          16 MiB   (a picture at the pixel limit below packs into
//                                                    far less unless it is noise)
//   shader sources          0.9 KB         64 KiB   (the whole source is compiled at once)
//   recorded sounds (WAV)   47 KB          16 MiB   (95 s of 44.1 kHz 16-bit stereo)
//   sound forms             105 bytes      4 KiB    (a form is a fixed run of fields)
constexpr long long PICTURE_FILE_MAX_BYTES = 16ll << 20;
constexpr long long SHADER_FILE_MAX_BYTES = 64ll << 10;
constexpr long long WAV_FILE_MAX_BYTES = 16ll << 20;
constexpr long long SOUND_FORM_FILE_MAX_BYTES = 4ll << 10;
// A recording of a run is read whole before it is replayed: about 15 KB a minute of play with the
// keys busy and frame times that change every frame, so 256 MiB hold days of play.
constexpr long long RECORDING_FILE_MAX_BYTES = 256ll << 20;

// ------------------------------------------------------------------ pictures, checked from the header
//
// One picture: the game's largest is 768 x 688 (0.53 Mi pixels); at most 4096 x 4096, 64 MiB
// once decoded. All pictures together (every texture made from an image: pictures, fonts, the
// default font): the game's come to 1.4 million pixels; the budget is 32 Mi pixels, 128 MiB of
// R8G8B8A8 on the GPU, so that a folder of pictures each at the limit stops taking memory after
// the first two.
constexpr long long PICTURE_MAX_PIXELS = 4096ll * 4096ll;
constexpr long long PICTURES_TOTAL_MAX_PIXELS = 32ll << 20;

// ------------------------------------------------------------------ sounds, checked before rendering
//
// A sound form's sound: the game's own last under two seconds. A form that would play longer
// than 30 s is refused whole (never cut short), so eight forms at the limit still render in a
// few seconds and take some 40 MB.
constexpr int SOUND_FORM_MAX_SECONDS = 30;
// A recorded sound, once converted to the device's format: ten minutes (106 MB), reached only by
// a WAV of a low rate, since the file size limit holds the rest.
constexpr int RECORDED_SOUND_MAX_SECONDS = 10 * 60;

#endif // FILE_LIMITS_H
