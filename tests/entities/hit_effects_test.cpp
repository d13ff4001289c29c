// What a hit leaves behind, exactly: the random numbers each particle spawner draws, in their
// order and count, and the sound every event of a shot's road plays.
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

// Each replay draws from a freshly seeded stream in the order a particle must use it.
Drawn ReplayDebris(bool shotRight)
{
    Drawn d = {};
    d.heading = (float)(shotRight ? RandomInt(60) + 60 : RandomInt(60) + 240);
    d.spin = (float)(RandomInt(8) - 4);
    d.speed = (float)(RandomInt(3) + 5);
    d.x = TARGET_X;
    d.y = TARGET_Y;
    return d;
}

void ReplayScatter(Drawn &d)
{
    d.x = (TARGET_X - 40.0f) + (float)RandomInt(80);
    d.y = (TARGET_Y - 40.0f) + (float)RandomInt(80) - 48.0f;
}

Drawn ReplaySandGrain(bool)
{
    Drawn d = {};
    d.heading = (float)(RandomInt(20) + 170);
    d.speed = (float)RandomInt(200) / 100.0f + 4.0f;
    ReplayScatter(d);
    return d;
}

Drawn ReplayDirtGrain(bool)
{
    Drawn d = {};
    d.heading = (float)(RandomInt(20) + 170);
    d.speed = (float)RandomInt(300) / 100.0f + 3.0f;
    ReplayScatter(d);
    return d;
}

Drawn ReplayEraser(bool)
{
    Drawn d = {};
    d.heading = (float)(RandomInt(70) + 145);
    d.speed = 6.0f;
    ReplayScatter(d);
    return d;
}

int32_t SpawnDebrisOf(int32_t shot, int32_t target) { return SpawnDebris(shot, target); }
int32_t SpawnSandGrainOf(int32_t, int32_t target) { return SpawnSandGrain(target); }
int32_t SpawnDirtGrainOf(int32_t, int32_t target) { return SpawnDirtGrain(target); }
int32_t SpawnEraserOf(int32_t, int32_t target) { return SpawnEraser(target); }

struct ParticleCase {
    const char *name;
    int32_t (*spawn)(int32_t shot, int32_t target);
    Drawn (*replay)(bool shotRight);
    bool shotRight;
};

// Three particles in a row from one stream: a draw too many, too few or out of order shows
// in the fields of the particle itself or of the next one.
TEST_F(HitEffectsTest, EachParticleDrawsItsFieldsInOrder)
{
    const ParticleCase cases[] = {
        { "debris, shot flying right", SpawnDebrisOf, ReplayDebris, true },
        { "debris, shot flying left", SpawnDebrisOf, ReplayDebris, false },
        { "sand grain", SpawnSandGrainOf, ReplaySandGrain, true },
        { "dirt grain", SpawnDirtGrainOf, ReplayDirtGrain, true },
        { "eraser", SpawnEraserOf, ReplayEraser, true },
    };
    for (const ParticleCase &c : cases) {
        for (uint64_t seed : { 7u, 1234u, 99991u }) {
            ClearTable();
            int32_t target = SpawnEnemy(TARGET_X, TARGET_Y, 0, 1, 0, 2);
            int32_t shot = SpawnShot(500, 300, 0, c.shotRight);
            SeedRng(seed);
            Drawn want[3];
            for (Drawn &w : want) w = c.replay(c.shotRight);
            int32_t next = RandomInt(1000000);
            SeedRng(seed);
            for (int i = 0; i < 3; i++) {
                int32_t s = c.spawn(shot, target);
                ASSERT_NE(s, -1) << c.name;
                const Entity &e = EntityTable[s];
                EXPECT_EQ(e.heading, want[i].heading) << c.name << " particle " << i;
                EXPECT_EQ(e.spin, want[i].spin) << c.name << " particle " << i;
                EXPECT_EQ(e.speed, want[i].speed) << c.name << " particle " << i;
                EXPECT_EQ(e.x, want[i].x) << c.name << " particle " << i;
                EXPECT_EQ(e.y, want[i].y) << c.name << " particle " << i;
                EXPECT_EQ(e.z, 0.0f) << c.name << " particle " << i;
            }
            EXPECT_EQ(RandomInt(1000000), next) << c.name << ": draws left over or missing";
        }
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

// The pitch is the hit's first draw; the debris and the grains draw after it.
TEST_F(HitEffectsTest, EnemyDownPitchIsDrawnBeforeTheParticles)
{
    GiveEventSoundsBuffers();
    for (uint64_t seed : { 3u, 4242u, 77777u }) {
        ClearTable();
        int32_t target = SpawnEnemy(TARGET_X, TARGET_Y, 0, 1, 0, 1);
        int32_t shot = SpawnShot(580, 300, 0, true);
        SeedRng(seed);
        float pitch = (float)RandomInt(50) / 100.0f + 0.75f;
        Drawn firstDebris = ReplayDebris(true);
        SeedRng(seed);
        HookStartSoundRecording();
        HookClearRecordedPlays();
        OnShotHit(target, shot);
        const auto &plays = HookRecordedPlays();
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_FLOAT_EQ(plays[0].pitch, pitch) << seed;
        EXPECT_GE(plays[0].pitch, 0.75f);
        EXPECT_LE(plays[0].pitch, 1.2401f);
        int32_t debris = -1;
        for (int32_t i = 0; i < MAX_ENTITIES && debris < 0; i++) {
            if (EntityTable[i].alive && EntityTable[i].behaviour == MOVE_DEBRIS) debris = i;
        }
        ASSERT_NE(debris, -1);
        EXPECT_EQ(EntityTable[debris].heading, firstDebris.heading) << seed;
        EXPECT_EQ(EntityTable[debris].spin, firstDebris.spin) << seed;
        EXPECT_EQ(EntityTable[debris].speed, firstDebris.speed) << seed;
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
