// recording_state.cpp — the fingerprint of the game state that recordings keep and replays check,
// and the same state as readable text.
//
// Each part is a 64-bit FNV-1a hash of exact bits (floats included), taken apart so that a
// divergence says where it began. It is taken a 64-bit word at a time, not a byte, since the
// sand grid alone is 171 KB and a replay hashes it every second of play. GPU object ids are left
// out: the real backend and the headless one number textures differently, and the game decides
// nothing by them.

#include "shell/recording.h"

#include "entities/entities.h"
#include "entities/entity_fields.h"
#include "sand/sand.h"
#include "screens/screens.h"
#include "shell/shell.h"
#include "util/util.h"

#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include <type_traits>

const char *const FingerprintPartNames[PART_COUNT] = {
    "entities", "sand grid", "score values", "flow values", "random generator",
};

static const uint64_t FNV_OFFSET = 0xCBF29CE484222325ULL;
static const uint64_t FNV_PRIME = 0x100000001B3ULL;

static void Mix(uint64_t *hash, const void *data, size_t size)
{
    const unsigned char *p = (const unsigned char *)data;
    uint64_t h = *hash;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        memcpy(&word, p + i, sizeof word);
        h = (h ^ word) * FNV_PRIME;
    }
    for (; i < size; i++) h = (h ^ p[i]) * FNV_PRIME;
    *hash = h;
}

template <typename T> static void MixValue(uint64_t *hash, const T &value) { Mix(hash, &value, sizeof value); }

// An entity's texture size, then every byte of its other fields, which lie end to end after the
// texture (entity_fields.h checks it, so a new field is hashed once it is listed there). The
// texture's GPU id is left out; its mipmaps and format follow from the sheet, as its size does.
static_assert(offsetof(Entity, texture) == 0 && offsetof(Entity, x) == sizeof(Texture2D),
              "the texture comes first and the fields hashed whole follow it");
static uint64_t HashEntities(void)
{
    const size_t first = sizeof(Texture2D);
    const size_t end = EntityFieldBytes();
    uint64_t h = FNV_OFFSET;
    for (int i = 0; i < MAX_ENTITIES; i++) {
        const Entity &e = EntityTable[i];
        MixValue(&h, e.texture.width);
        MixValue(&h, e.texture.height);
        Mix(&h, (const unsigned char *)&e + first, end - first);
    }
    return h;
}

static uint64_t HashSand(void)
{
    uint64_t h = FNV_OFFSET;
    Mix(&h, SandGrid.sand, sizeof SandGrid.sand);
    Mix(&h, SandGrid.zone, sizeof SandGrid.zone);
    return h;
}

// ------------------------------------------------------------------ the game-state list

// A type whose bytes are all its values' bytes, with no padding, is hashed whole. A record with
// padding lists its fields instead (below); a type that is neither stops the build, so that a
// value added to the list is hashed exactly or its reason for being left out is written there.
template <typename T> constexpr bool HASHED_WHOLE = std::is_arithmetic_v<T>;
template <typename T, size_t N> constexpr bool HASHED_WHOLE<T[N]> = HASHED_WHOLE<T>;
template <> constexpr bool HASHED_WHOLE<Color> = sizeof(Color) == 4;
template <> constexpr bool HASHED_WHOLE<Vector2> = sizeof(Vector2) == 2 * sizeof(float);
template <> constexpr bool HASHED_WHOLE<Camera2D> = sizeof(Camera2D) == 6 * sizeof(float);
template <> constexpr bool HASHED_WHOLE<SummaryRecord> = sizeof(SummaryRecord) == 5 * sizeof(int);

// The initials entry has padding after its letters: its fields are hashed one by one.
#define INITIALS_ENTRY_FIELDS(F) F(cursor) F(letters) F(cursorHidden) F(blinkFrames)
#define INITIALS_ENTRY_INITIALISERS(f) +InitialisersOfField<decltype(InitialsEntryRecord::f)>()
static_assert(CountInitialisers<InitialsEntryRecord>() == 0 INITIALS_ENTRY_FIELDS(INITIALS_ENTRY_INITIALISERS),
              "INITIALS_ENTRY_FIELDS: InitialsEntryRecord has a field the list leaves out");
#undef INITIALS_ENTRY_INITIALISERS

template <typename T> constexpr int StretchesOf(void)
{
    if constexpr (std::is_same_v<T, InitialsEntryRecord>) {
#define ONE(f) +1
        return 0 INITIALS_ENTRY_FIELDS(ONE);
#undef ONE
    } else {
        return 1;
    }
}

static int PartOf(StatePart part)
{
    switch (part) {
    case StatePart::FLOW: return PART_FLOW;
    case StatePart::SCORE: return PART_SCORE;
    case StatePart::NONE: break;
    }
    return STATE_LEFT_OUT;
}

template <typename T>
static void AddStretches(StateValueBytes *&out, const char *name, T &value, StatePart part, const char *why)
{
    if constexpr (std::is_same_v<T, InitialsEntryRecord>) {
        if (part != StatePart::NONE) {
#define FIELD_STRETCH(f) \
    *out++ = StateValueBytes{ name, "." #f, (unsigned char *)&value.f, sizeof value.f, PartOf(part), why };
            INITIALS_ENTRY_FIELDS(FIELD_STRETCH)
#undef FIELD_STRETCH
            return;
        }
    }
    *out++ = StateValueBytes{ name, "", (unsigned char *)&value, sizeof value, PartOf(part), why };
}

#define STATE_CHECK(type, name, reset, start, part, why)                                          \
    static_assert((StatePart::part == StatePart::NONE) == (sizeof(why) > 1),                      \
                  "GAME_STATE: " #name ": a value left out gives its reason, a hashed one gives \"\""); \
    static_assert(StatePart::part == StatePart::NONE || HASHED_WHOLE<type> ||                     \
                      std::is_same_v<type, InitialsEntryRecord>,                                  \
                  "GAME_STATE: " #name ": say how its type is hashed (HASHED_WHOLE, or its fields)");
GAME_STATE(STATE_CHECK)
#undef STATE_CHECK

#define STATE_STRETCH_COUNT(type, name, reset, start, part, why) +StretchesOf<type>()
static constexpr int STATE_STRETCHES = 0 GAME_STATE(STATE_STRETCH_COUNT);
#undef STATE_STRETCH_COUNT

const StateValueBytes *GameStateBytes(int *count)
{
    static StateValueBytes stretches[STATE_STRETCHES];
    static bool listed = false;
    if (!listed) {
        StateValueBytes *out = stretches;
#define STATE_STRETCH(type, name, reset, start, part, why) AddStretches<type>(out, #name, name, StatePart::part, why);
        GAME_STATE(STATE_STRETCH)
#undef STATE_STRETCH
        listed = true;
    }
    *count = STATE_STRETCHES;
    return stretches;
}

// Every stretch of the list that belongs to the part, in the list's order.
static void MixListedPart(uint64_t *hash, int part)
{
    int count = 0;
    const StateValueBytes *stretches = GameStateBytes(&count);
    for (int i = 0; i < count; i++) {
        if (stretches[i].part == part) Mix(hash, stretches[i].at, stretches[i].size);
    }
}

// ------------------------------------------------------------------ the parts

static uint64_t HashScore(void)
{
    uint64_t h = FNV_OFFSET;
    const int32_t values[] = { Score, ScoreToAdd, ContainersLaunched, EnemiesShot, EnemiesEscaped,
                               YoBlocksShot, BonusThreshold, CoveredSteps, CoverCountdown,
                               CoverTick, FireCooldown, ShotBurst };
    MixValue(&h, values);
    MixValue(&h, BonusStep);
    MixListedPart(&h, PART_SCORE);
    return h;
}

// The listed values, then the two the flow watches that live with the entities and the ticker.
static uint64_t HashFlow(void)
{
    uint64_t h = FNV_OFFSET;
    MixListedPart(&h, PART_FLOW);
    const int32_t values[] = { PlayerSlot, Ticker.scroll, Ticker.textIndex };
    MixValue(&h, values);
    return h;
}

static_assert(sizeof(RngState) == 4 * sizeof(uint64_t), "a new generator word goes into HashRandom");

static uint64_t HashRandom(void)
{
    uint64_t h = FNV_OFFSET;
    const uint64_t words[] = { Rng.s0, Rng.s1, Rng.s2, Rng.s3 };
    MixValue(&h, words);
    return h;
}

StateFingerprint TakeFingerprint(void)
{
    StateFingerprint print;
    print.part[PART_ENTITIES] = HashEntities();
    print.part[PART_SAND] = HashSand();
    print.part[PART_SCORE] = HashScore();
    print.part[PART_FLOW] = HashFlow();
    print.part[PART_RANDOM] = HashRandom();
    return print;
}

// ------------------------------------------------------------------ the state as text

static const char *ModeName(int mode)
{
    switch (mode) {
    case MODE_TITLE: return "title";
    case MODE_PLAY: return "play";
    case MODE_SUMMARY: return "summary";
    case MODE_INITIALS: return "initials";
    default: return "?";
    }
}

// Live entities counted by kind code (codes 0..15).
static void CountLiveKinds(int counts[16])
{
    memset(counts, 0, 16 * sizeof counts[0]);
    for (int i = 0; i < MAX_ENTITIES; i++) {
        const Entity &e = EntityTable[i];
        if (e.alive && e.kind >= 0 && e.kind < 16) counts[e.kind]++;
    }
}

static void CountSand(int counts[5])
{
    memset(counts, 0, 5 * sizeof counts[0]);
    for (int r = 0; r < GRID_ROWS; r++) {
        for (int c = 0; c < GRID_COLS; c++) {
            int v = SandGrid.sand[r][c];
            if (v >= 0 && v < 5) counts[v]++;
        }
    }
}

void FormatGameState(char *out, size_t size)
{
    int kinds[16];
    int sand[5];
    CountLiveKinds(kinds);
    CountSand(sand);
    const Entity *ship = IsValidSlot(PlayerSlot) ? &EntityTable[PlayerSlot] : nullptr;
    snprintf(out, size,
             "mode %s, menu %d, tutorial %d, game over %d, play ticks %.3f, time scale %.3f, fade %.3f\n"
             "score %d (+%d pending), containers %d, shot %d, escaped %d, yo blocks %d, top %d by %.3s\n"
             "ship at (%.2f, %.2f) height %.2f, cooldown %d, burst %d\n"
             "entities: ship %d, targets %d, grains %d, effects %d, containers %d, flames %d\n"
             "sand cells: cyan %d, orange %d, lime %d, dirt %d; covered steps %d, countdown %d\n"
             "generator %016llx %016llx %016llx %016llx\n",
             ModeName(GameMode), MenuChoice, TutorialMode, GameOver, (double)PlayTicks,
             (double)TimeScale, (double)FadeAlpha, Score, ScoreToAdd, ContainersLaunched,
             EnemiesShot, EnemiesEscaped, YoBlocksShot, TopScore, TopInitials,
             ship ? (double)ship->x : 0.0, ship ? (double)ship->y : 0.0, ship ? (double)ship->z : 0.0,
             FireCooldown, ShotBurst, kinds[KIND_SHIP], kinds[KIND_TARGET], kinds[KIND_GRAIN],
             kinds[KIND_EFFECT], kinds[KIND_CONTAINER], kinds[KIND_FLAME], sand[SAND_CYAN],
             sand[SAND_ORANGE], sand[SAND_LIME], sand[SAND_DIRT], CoveredSteps, CoverCountdown,
             (unsigned long long)Rng.s0, (unsigned long long)Rng.s1, (unsigned long long)Rng.s2,
             (unsigned long long)Rng.s3);
}
