// entities_fixture.h — a fresh playfield for each entities test: seeded generator, empty
// table with the ship spawned, empty sand field with its bins, keys released, MODE_PLAY.
#ifndef ENTITIES_FIXTURE_H
#define ENTITIES_FIXTURE_H

#include "entities/entities.h"
#include "entities/entity_fields.h"
#include "platform_hooks.h"
#include "sand/sand.h"
#include "shell/shell.h"
#include "util/util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

// What a free slot holds, written out from the kill rule: zeros but for the sheet, the white
// tint, alpha and scale 1, a 16 x 16 cell, timer 1000, no direction, no parent, visible.
inline Entity KillTimeRecord()
{
    Entity e;
    std::memset(&e, 0, sizeof e);
    e.texture = SpriteSheet;
    e.tint = WHITE;
    e.alpha = 1.0f;
    e.scale = 1.0f;
    e.cellW = 16;
    e.cellH = 16;
    e.timer = 1000;
    e.movingRight = -1;
    e.parent = -1;
    e.visible = 1;
    return e;
}

// The first field in which two records differ, or "" when they agree in every field; the
// compiler keeps the list of fields complete.
inline std::string FirstDifferingField(const Entity &a, const Entity &b)
{
#define BRISKVANE_SAME(f) if (std::memcmp(&a.f, &b.f, sizeof a.f) != 0) return #f;
    ENTITY_FIELDS(BRISKVANE_SAME)
#undef BRISKVANE_SAME
    return "";
}

class EntitiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SeedRng(20261214);
        for (int key : { KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_W, KEY_A, KEY_S, KEY_D,
                         KEY_Z, KEY_X, KEY_C, KEY_V }) {
            HookSetKeyDown(key, false);
        }
        for (int b = 0; b < 16; b++) HookSetGamepadButtonDown(0, b, false);
        HookPollInput();
        UseGamepad = 0;
        GameMode = MODE_PLAY;
        ClockMinutes = 0;
        ResetSandGrid();
        ResetPlayfieldEntities();
    }

    // The entities' share of a new game, through each owner's reset in the new-game order:
    // every slot free, the ship spawned with its fire ready, score, counters and bonus anew.
    static void ResetPlayfieldEntities()
    {
        ResetPlayerShip();
        ResetEntityTable();
        SpawnPlayer();
        ResetScoring();
        ResetDirector();
    }

    // Every slot free and no ship, for tests that build their own scene.
    static void ClearTable()
    {
        ResetEntityTable();
        PlayerSlot = -1;
    }

    static int32_t CountAlive()
    {
        int32_t n = 0;
        for (int32_t i = 0; i < MAX_ENTITIES; i++) n += EntityTable[i].alive ? 1 : 0;
        return n;
    }

    static int32_t CountBehaviour(int32_t behaviour)
    {
        int32_t n = 0;
        for (int32_t i = 0; i < MAX_ENTITIES; i++) {
            n += (EntityTable[i].alive && EntityTable[i].behaviour == behaviour) ? 1 : 0;
        }
        return n;
    }

    static void Press(int key, bool down)
    {
        HookSetKeyDown(key, down);
        HookPollInput();
    }
};

#endif // ENTITIES_FIXTURE_H
