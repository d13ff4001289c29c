// game_state.cpp — the game-state values of shared.h, defined from their list with their start
// values, and the resets that put each group of them back.
//
// They live apart from the code that changes them so that the flow, the frame loop and the
// drawing can change without moving them, and so that a value added to the list needs no other
// line to be defined, reset and hashed.

#include "shared/shared.h"

#include <string.h>
#include <type_traits>

#define GAME_STATE_DEFINITION(type, name, reset, start, part, why) type name = start;
GAME_STATE(GAME_STATE_DEFINITION)
#undef GAME_STATE_DEFINITION

// A value of the list to its start value (an array element by element).
template <typename T> static void SetToStart(T &value, const T &start)
{
    if constexpr (std::is_array_v<T>) {
        memcpy(value, start, sizeof(T));
    } else {
        value = start;
    }
}

// Every value of the list that the reset named puts back, in the list's order.
template <StateReset group> static void ResetGroup(void)
{
#define GAME_STATE_RESET(type, name, reset, start, part, why) \
    if constexpr (StateReset::reset == group) SetToStart<type>(name, start);
    GAME_STATE(GAME_STATE_RESET)
#undef GAME_STATE_RESET
}

void ResetFlowState(void)
{
    ResetGroup<StateReset::FLOW_STATE>();
}

void ResetTopScore(void)
{
    ResetGroup<StateReset::TOP_SCORE>();
}

void ResetFrameLoop(void)
{
    ResetGroup<StateReset::FRAME_LOOP>();
}

void ResetFrameDraw(void)
{
    ResetGroup<StateReset::FRAME_DRAW>();
}
