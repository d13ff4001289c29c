// Gamepads on the real backend, with SDL's virtual joystick standing in for a pad plugged in
// while the window is open: hot-plug, buttons by position, triggers, and removal.
#include "platform_e2e.h"

#include <SDL.h>

#include <string>

namespace {

const int PAD_BUTTONS = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;  // the 15 classic buttons

// Plugs in a standard pad (15 buttons, 6 axes, triggers at rest); returns its joystick, which
// the test drives. The game sees it from the next frame on.
SDL_Joystick *PlugInPad(const char *name)
{
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = PAD_BUTTONS;
    desc.button_mask = (1u << PAD_BUTTONS) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = name;
    int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) return nullptr;
    SDL_Joystick *joystick = SDL_JoystickOpen(device);
    if (!joystick) return nullptr;
    // A virtual axis rests at the middle of its range, which a trigger reads as half pulled.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    return joystick;
}

void UnplugPad(SDL_Joystick *joystick)
{
    SDL_JoystickID instance = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    for (int i = 0; i < SDL_NumJoysticks(); i++) {
        if (SDL_JoystickGetDeviceInstanceID(i) == instance) SDL_JoystickDetachVirtual(i);
    }
}

void RunFrame()
{
    BeginDrawing();
    ClearBackground(BLACK);
    EndDrawing();
}

// The raylib buttons down on gamepad 0, as a readable list.
std::string ButtonsDown()
{
    std::string down;
    for (int b = GAMEPAD_BUTTON_LEFT_FACE_UP; b <= GAMEPAD_BUTTON_RIGHT_THUMB; b++) {
        if (IsGamepadButtonDown(0, b)) down += (down.empty() ? "" : " ") + std::to_string(b);
    }
    return down;
}

}  // namespace

class PlatformGamepadTest : public PlatformE2eTest {
protected:
    void SetUp() override
    {
        PlatformE2eTest::SetUp();
        RunFrame();
        ASSERT_FALSE(IsGamepadAvailable(0)) << "a real pad is plugged in; these tests need none";
    }
};

// Pads go by position: SDL's A (south) is RIGHT_FACE_DOWN whatever is printed on it.
TEST_F(PlatformGamepadTest, PadPluggedInLaterBecomesGamepadZeroWithButtonsByPosition)
{
    SDL_Joystick *pad = PlugInPad("Platform test pad");
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    RunFrame();
    ASSERT_TRUE(IsGamepadAvailable(0));
    EXPECT_STREQ(GetGamepadName(0), "Platform test pad");
    EXPECT_EQ(GetGamepadAxisCount(0), 6);

    const struct {
        SDL_GameControllerButton sdl;
        int raylib;
    } buttons[] = {
        { SDL_CONTROLLER_BUTTON_A, GAMEPAD_BUTTON_RIGHT_FACE_DOWN },
        { SDL_CONTROLLER_BUTTON_B, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT },
        { SDL_CONTROLLER_BUTTON_X, GAMEPAD_BUTTON_RIGHT_FACE_LEFT },
        { SDL_CONTROLLER_BUTTON_Y, GAMEPAD_BUTTON_RIGHT_FACE_UP },
        { SDL_CONTROLLER_BUTTON_BACK, GAMEPAD_BUTTON_MIDDLE_LEFT },
        { SDL_CONTROLLER_BUTTON_GUIDE, GAMEPAD_BUTTON_MIDDLE },
        { SDL_CONTROLLER_BUTTON_START, GAMEPAD_BUTTON_MIDDLE_RIGHT },
        { SDL_CONTROLLER_BUTTON_LEFTSTICK, GAMEPAD_BUTTON_LEFT_THUMB },
        { SDL_CONTROLLER_BUTTON_RIGHTSTICK, GAMEPAD_BUTTON_RIGHT_THUMB },
        { SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GAMEPAD_BUTTON_LEFT_TRIGGER_1 },
        { SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GAMEPAD_BUTTON_RIGHT_TRIGGER_1 },
        { SDL_CONTROLLER_BUTTON_DPAD_UP, GAMEPAD_BUTTON_LEFT_FACE_UP },
        { SDL_CONTROLLER_BUTTON_DPAD_DOWN, GAMEPAD_BUTTON_LEFT_FACE_DOWN },
        { SDL_CONTROLLER_BUTTON_DPAD_LEFT, GAMEPAD_BUTTON_LEFT_FACE_LEFT },
        { SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GAMEPAD_BUTTON_LEFT_FACE_RIGHT },
    };
    for (const auto &b : buttons) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(b.sdl));
        SDL_JoystickSetVirtualButton(pad, b.sdl, 1);
        RunFrame();
        EXPECT_EQ(ButtonsDown(), std::to_string(b.raylib));
        SDL_JoystickSetVirtualButton(pad, b.sdl, 0);
        RunFrame();
        // SDL holds back a quick release of the guide button for a quarter of a second.
        if (b.sdl == SDL_CONTROLLER_BUTTON_GUIDE) {
            SDL_Delay(300);
            RunFrame();
        }
        EXPECT_EQ(ButtonsDown(), "");
    }
    UnplugPad(pad);
    RunFrame();
    EXPECT_FALSE(IsGamepadAvailable(0));
}

// A trigger counts as the second trigger button once pulled past half its travel.
TEST_F(PlatformGamepadTest, TriggerPulledPastHalfwayIsTheSecondTriggerButton)
{
    SDL_Joystick *pad = PlugInPad("Platform trigger pad");
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    RunFrame();
    const struct {
        Sint16 raw;  // full range, -32768 released to 32767 fully pulled
        bool down;
    } pulls[] = { { -32768, false }, { -6000, false }, { 6000, true }, { 32767, true }, { -32768, false } };
    for (const auto &p : pulls) {
        SCOPED_TRACE(p.raw);
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, p.raw);
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, p.raw);
        RunFrame();
        EXPECT_EQ(IsGamepadButtonDown(0, GAMEPAD_BUTTON_LEFT_TRIGGER_2), p.down);
        EXPECT_EQ(IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_TRIGGER_2), p.down);
    }
    UnplugPad(pad);
    RunFrame();
}

// A press and release between two frames is still seen, for one frame.
TEST_F(PlatformGamepadTest, QuickTapBetweenFramesIsSeenForOneFrame)
{
    SDL_Joystick *pad = PlugInPad("Platform tap pad");
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    RunFrame();
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickUpdate();  // the press becomes an event before the release
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
    RunFrame();
    EXPECT_TRUE(IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
    EXPECT_TRUE(IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
    RunFrame();
    EXPECT_FALSE(IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
    UnplugPad(pad);
    RunFrame();
}

// With two pads in, unplugging the first leaves the second as gamepad 0.
TEST_F(PlatformGamepadTest, RemainingPadMovesUpWhenTheFirstIsUnplugged)
{
    SDL_Joystick *first = PlugInPad("Platform first pad");
    ASSERT_NE(first, nullptr) << SDL_GetError();
    RunFrame();
    SDL_Joystick *second = PlugInPad("Platform second pad");
    ASSERT_NE(second, nullptr) << SDL_GetError();
    RunFrame();
    EXPECT_STREQ(GetGamepadName(0), "Platform first pad");
    EXPECT_STREQ(GetGamepadName(1), "Platform second pad");
    UnplugPad(first);
    RunFrame();
    ASSERT_TRUE(IsGamepadAvailable(0));
    EXPECT_STREQ(GetGamepadName(0), "Platform second pad");
    EXPECT_FALSE(IsGamepadAvailable(1));
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_Y, 1);
    RunFrame();
    EXPECT_TRUE(IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_UP));
    UnplugPad(second);
    RunFrame();
    EXPECT_FALSE(IsGamepadAvailable(0));
}
