// The recording fingerprint: every value it claims to cover changes its own part, and only that
// part, whichever of the value's bytes changes; the values left out on purpose change none.

#include "shell/recording.h"

#include "entities/entities.h"
#include "entities/entity_fields.h"
#include "sand/sand.h"
#include "screens/screens.h"
#include "shell/shell.h"
#include "util/util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int NO_PART = -1;   // a value the fingerprint leaves out

struct CoveredValue {
    std::string name;
    void *at;
    size_t size;
    int part;   // PART_*, or NO_PART
};

#define COVERED(value, part) CoveredValue{ #value, &(value), sizeof(value), part }

// Every field of one slot, from the list the compiler keeps complete; of the texture, only its
// size counts, since the backends number textures differently.
void AddEntityValues(std::vector<CoveredValue> &values, int slot)
{
    Entity &e = EntityTable[slot];
    const std::string at = "EntityTable[" + std::to_string(slot) + "].";
    const size_t textureRow = values.size();
#define ENTITY_VALUE(f) values.push_back(CoveredValue{ at + #f, &e.f, sizeof e.f, PART_ENTITIES });
    ENTITY_FIELDS(ENTITY_VALUE)
#undef ENTITY_VALUE
    values.erase(values.begin() + textureRow);   // the first field, replaced by its parts below
    values.push_back(CoveredValue{ at + "texture.width", &e.texture.width, sizeof(int), PART_ENTITIES });
    values.push_back(CoveredValue{ at + "texture.height", &e.texture.height, sizeof(int), PART_ENTITIES });
    values.push_back(CoveredValue{ at + "texture.id", &e.texture.id, sizeof(unsigned int), NO_PART });
}

// Every value of the game-state list, as the stretches the fingerprint claims to hash, each in
// the part the list names, or in none for a value left out.
void AddListedValues(std::vector<CoveredValue> &values)
{
    int count = 0;
    const StateValueBytes *stretches = GameStateBytes(&count);
    for (int i = 0; i < count; i++) {
        const StateValueBytes &s = stretches[i];
        const int part = s.part == STATE_LEFT_OUT ? NO_PART : s.part;
        values.push_back(CoveredValue{ std::string(s.name) + s.field, s.at, s.size, part });
    }
}

std::vector<CoveredValue> CoveredValues(void)
{
    std::vector<CoveredValue> values = {
        COVERED(SandGrid.sand[0][0], PART_SAND),
        COVERED(SandGrid.sand[GRID_ROWS - 1][GRID_COLS - 1], PART_SAND),
        COVERED(SandGrid.zone[0][0], PART_SAND),
        COVERED(SandGrid.zone[GRID_ROWS - 1][GRID_COLS - 1], PART_SAND),

        COVERED(Score, PART_SCORE), COVERED(ScoreToAdd, PART_SCORE),
        COVERED(ContainersLaunched, PART_SCORE), COVERED(EnemiesShot, PART_SCORE),
        COVERED(EnemiesEscaped, PART_SCORE), COVERED(YoBlocksShot, PART_SCORE),
        COVERED(BonusThreshold, PART_SCORE), COVERED(BonusStep, PART_SCORE),
        COVERED(CoveredSteps, PART_SCORE), COVERED(CoverCountdown, PART_SCORE),
        COVERED(CoverTick, PART_SCORE), COVERED(FireCooldown, PART_SCORE),
        COVERED(ShotBurst, PART_SCORE),

        COVERED(PlayerSlot, PART_FLOW), COVERED(Ticker.scroll, PART_FLOW),
        COVERED(Ticker.textIndex, PART_FLOW),

        COVERED(Rng, PART_RANDOM),
    };
    AddListedValues(values);
    AddEntityValues(values, 0);
    AddEntityValues(values, MAX_ENTITIES - 1);
    return values;
}

// The names of the parts in which two fingerprints differ, or "none".
std::string ChangedParts(const StateFingerprint &a, const StateFingerprint &b)
{
    std::string names;
    for (int p = 0; p < PART_COUNT; p++) {
        if (a.part[p] == b.part[p]) continue;
        names += (names.empty() ? "" : ", ") + std::string(FingerprintPartNames[p]);
    }
    return names.empty() ? "none" : names;
}

TEST(RecordingFingerprint, EachValueChangesItsOwnPartAndNoOther)
{
    const StateFingerprint before = TakeFingerprint();
    for (const CoveredValue &value : CoveredValues()) {
        const std::string expected = value.part == NO_PART ? "none" : FingerprintPartNames[value.part];
        unsigned char *bytes = (unsigned char *)value.at;
        for (size_t i = 0; i < value.size; i++) {
            bytes[i] ^= 0x5A;
            const std::string changed = ChangedParts(before, TakeFingerprint());
            bytes[i] ^= 0x5A;
            if (changed != expected) {
                ADD_FAILURE() << value.name << ", byte " << i << " of " << value.size << ": changed "
                              << changed << ", expected " << expected;
                break;
            }
        }
    }
    EXPECT_EQ(ChangedParts(before, TakeFingerprint()), "none") << "every value was put back";
}

} // namespace
