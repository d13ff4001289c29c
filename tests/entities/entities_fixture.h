// entities_fixture.h — a fresh playfield for each entities test: seeded generator, empty
// table with the ship spawned, empty sand field with its bins, keys released, MODE_PLAY.
#ifndef ENTITIES_FIXTURE_H
#define ENTITIES_FIXTURE_H

#include "entities/entities.h"
#include "platform_hooks.h"
#include "sand/sand.h"
#include "shell/shell.h"
#include "util/util.h"

#include <gtest/gtest.h>

#include <initializer_list>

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
