// What a hit leaves behind, exactly: the fields each particle spawner takes from the random
// stream, in their order and count, and the sound every event of a shot's road plays.
#include "entities_fixture.h"

#include "sound/sound.h"

#include <vector>

namespace {

using HitEffectsTest = EntitiesTest;

// The fields a particle takes from the random stream.
struct Drawn {
    float heading, spin, speed, x, y;
};

const float TARGET_X = 613.0f, TARGET_Y = 287.0f;
const uint64_t SEED = 7;

int32_t SpawnDebrisOf(int32_t shot, int32_t target) { return SpawnDebris(shot, target); }
int32_t SpawnSandGrainOf(int32_t, int32_t target) { return SpawnSandGrain(target); }
int32_t SpawnDirtGrainOf(int32_t, int32_t target) { return SpawnDirtGrain(target); }
int32_t SpawnEraserOf(int32_t, int32_t target) { return SpawnEraser(target); }

struct ParticleCase {
    const char *name;
    int32_t (*spawn)(int32_t shot, int32_t target);
    bool shotRight;
    Drawn want[3];
    int32_t next;  // RandomInt(1000000) after the three
};

// Three particles in a row from seed 7, worked out from the particle rules and the stream's
// first draws. Seed 7 begins with RandomInt(60) 33, (8) 6, (3) 2, (60) 54, (8) 0, (3) 0,
// (60) 6, (8) 2, (3) 1; read with other ranges the same words give the grains' numbers in the
// notes. The scatter puts a particle at (613 - 40 + a, 287 - 40 + b - 48). A draw too many,
// too few or out of order shows in the particle's own fields, the next one's or the last draw.
const ParticleCase PARTICLE_CASES[] = {
    { "debris, shot flying right", SpawnDebrisOf, true,
      { { 93, 2, 7, TARGET_X, TARGET_Y },      // 33 + 60, 6 - 4, 2 + 5
        { 114, -4, 5, TARGET_X, TARGET_Y },    // 54 + 60, 0 - 4, 0 + 5
        { 66, -2, 6, TARGET_X, TARGET_Y } },   // 6 + 60, 2 - 4, 1 + 5
      409294 },
    { "debris, shot flying left", SpawnDebrisOf, false,
      { { 273, 2, 7, TARGET_X, TARGET_Y },     // 33 + 240
        { 294, -4, 5, TARGET_X, TARGET_Y },
        { 246, -2, 6, TARGET_X, TARGET_Y } },
      409294 },
    { "sand grain", SpawnSandGrainOf, true,
      { { 181, 0, 5.64f, 651, 272 },           // (20) 11, (200) 164, (80) 78, (80) 73
        { 170, 0, 4.52f, 581, 223 },           // (20) 0, (200) 52, (80) 8, (80) 24
        { 182, 0, 4.81f, 588, 267 } },         // (20) 12, (200) 81, (80) 15, (80) 68
      168758 },
    { "dirt grain", SpawnDirtGrainOf, true,
      { { 181, 0, 5.46f, 651, 272 },           // (300) 246: 2.46 + 3
        { 170, 0, 3.78f, 581, 223 },           // (300) 78
        { 182, 0, 4.2200003f, 588, 267 } },    // (300) 122: 1.22f + 3 rounds one step above 4.22f
      168758 },
    { "eraser", SpawnEraserOf, true,
      { { 184, 0, 6, 638, 277 },               // (70) 39, (80) 65, (80) 78
        { 208, 0, 6, 576, 220 },               // (70) 63, (80) 3, (80) 21
        { 152, 0, 6, 597, 249 } },             // (70) 7, (80) 24, (80) 50
      409294 },
};

TEST_F(HitEffectsTest, EachParticleDrawsItsFieldsInOrder)
{
    for (const ParticleCase &c : PARTICLE_CASES) {
        ClearTable();
        int32_t target = SpawnEnemy(TARGET_X, TARGET_Y, 0, 1, 0, 2);
        int32_t shot = SpawnShot(500, 300, 0, c.shotRight);
        SeedRng(SEED);
        for (int i = 0; i < 3; i++) {
            int32_t s = c.spawn(shot, target);
            ASSERT_NE(s, -1) << c.name;
            const Entity &e = EntityTable[s];
            const Drawn &w = c.want[i];
            EXPECT_EQ(e.heading, w.heading) << c.name << " particle " << i;
            EXPECT_EQ(e.spin, w.spin) << c.name << " particle " << i;
            EXPECT_EQ(e.speed, w.speed) << c.name << " particle " << i;
            EXPECT_EQ(e.x, w.x) << c.name << " particle " << i;
            EXPECT_EQ(e.y, w.y) << c.name << " particle " << i;
            EXPECT_EQ(e.z, 0.0f) << c.name << " particle " << i;
        }
        EXPECT_EQ(RandomInt(1000000), c.next) << c.name << ": draws left over or missing";
    }
}

// Bank slots with buffers of distinct lengths, so a recorded play tells which slot it was.
void GiveEventSoundsBuffers()
{
    static short samples[256];
    if (!IsAudioDeviceReady()) InitAudioDevice();
    const int slots[] = { SFX_ENEMY_DOWN, SFX_CONTAINER_BURST, SFX_CONTAINER_LAUNCH,
                          SFX_BOMBER_DOWN, SFX_YO_BLOCK_DOWN };
    for (int i = 0; i < 5; i++) {
        Wave w = { (unsigned int)(100 + 10 * i), 44100, 16, 1, samples };
        SoundBank[slots[i]] = LoadSoundFromWave(w);
        SetSoundPitch(SoundBank[slots[i]], 1.0f);
    }
}

unsigned int FramesOf(int slot)
{
    return SoundBank[slot].frameCount;
}

struct HitSoundCase {
    const char *name;
    int32_t cellCol;
    int sfx;
};

TEST_F(HitEffectsTest, EachHitPlaysItsTargetsSound)
{
    GiveEventSoundsBuffers();
    const HitSoundCase cases[] = {
        { "enemy", 9, SFX_ENEMY_DOWN },
        { "brown bomber", 13, SFX_BOMBER_DOWN },
        { "YO! block", 5, SFX_YO_BLOCK_DOWN },
    };
    for (const HitSoundCase &c : cases) {
        ClearTable();
        int32_t target = SpawnEnemy(600, 300, 0, 1, 0, 3);
        EntityTable[target].cellCol = c.cellCol;
        int32_t shot = SpawnShot(580, 300, 0, true);
        HookStartSoundRecording();
        HookClearRecordedPlays();
        OnShotHit(target, shot);
        const auto &plays = HookRecordedPlays();
        ASSERT_EQ(plays.size(), 1u) << c.name;
        EXPECT_EQ(plays[0].frameCount, FramesOf(c.sfx)) << c.name;
    }
}

struct PitchCase {
    uint64_t seed;
    float pitch;        // RandomInt(50) / 100 + 0.75
    Drawn firstDebris;  // from the next three draws, the shot flying right
};

// The pitch is the hit's first draw; the debris and the grains draw after it.
TEST_F(HitEffectsTest, EnemyDownPitchIsDrawnBeforeTheParticles)
{
    const PitchCase cases[] = {
        { 3, 1.22f, { 69, -1, 5, 0, 0 } },       // (50) 47; (60) 9, (8) 3, (3) 0
        { 4242, 1.22f, { 65, -1, 6, 0, 0 } },    // (50) 47; (60) 5, (8) 3, (3) 1
        { 77777, 1.10f, { 115, -4, 5, 0, 0 } },  // (50) 35; (60) 55, (8) 0, (3) 0
    };
    GiveEventSoundsBuffers();
    for (const PitchCase &c : cases) {
        ClearTable();
        int32_t target = SpawnEnemy(TARGET_X, TARGET_Y, 0, 1, 0, 1);
        int32_t shot = SpawnShot(580, 300, 0, true);
        SeedRng(c.seed);
        HookStartSoundRecording();
        HookClearRecordedPlays();
        OnShotHit(target, shot);
        const auto &plays = HookRecordedPlays();
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].pitch, c.pitch) << c.seed;
        int32_t debris = -1;
        for (int32_t i = 0; i < MAX_ENTITIES && debris < 0; i++) {
            if (EntityTable[i].alive && EntityTable[i].behaviour == MOVE_DEBRIS) debris = i;
        }
        ASSERT_NE(debris, -1);
        EXPECT_EQ(EntityTable[debris].heading, c.firstDebris.heading) << c.seed;
        EXPECT_EQ(EntityTable[debris].spin, c.firstDebris.spin) << c.seed;
        EXPECT_EQ(EntityTable[debris].speed, c.firstDebris.speed) << c.seed;
    }
}

// A full bin's container is heard when it leaves and when it bursts, and not in between.
TEST_F(HitEffectsTest, ContainerIsHeardAtLaunchAndAtItsBurst)
{
    GiveEventSoundsBuffers();
    ClearTable();
    HookStartSoundRecording();
    HookClearRecordedPlays();
    int32_t s = LaunchContainer(2);
    ASSERT_EQ(HookRecordedPlays().size(), 1u);
    EXPECT_EQ(HookRecordedPlays()[0].frameCount, FramesOf(SFX_CONTAINER_LAUNCH));
    for (int step = 1; step < 260; step++) UpdateEntities();
    EXPECT_EQ(HookRecordedPlays().size(), 1u);
    ASSERT_EQ(EntityTable[s].alive, 1);
    UpdateEntities();
    ASSERT_EQ(HookRecordedPlays().size(), 2u);
    EXPECT_EQ(HookRecordedPlays()[1].frameCount, FramesOf(SFX_CONTAINER_BURST));
    EXPECT_EQ(EntityTable[s].alive, 0);
}

}  // namespace
