// Keyboard and window events on the real backend: SDL's key events, as the X server would
// deliver them, become raylib's KEY_* codes; the close button becomes WindowShouldClose.
#include "platform_e2e.h"

#include <SDL.h>

#include <string>

namespace {

void PushKey(SDL_Scancode scancode, bool down)
{
    SDL_Event event;
    SDL_zero(event);
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    SDL_PushEvent(&event);
}

void RunFrame()
{
    BeginDrawing();
    ClearBackground(BLACK);
    EndDrawing();
}

// Every KEY_* code held down now, as a readable list.
std::string KeysDown()
{
    std::string down;
    for (int key = 1; key < 512; key++) {
        if (IsKeyDown(key)) down += (down.empty() ? "" : " ") + std::to_string(key);
    }
    return down;
}

}  // namespace

class PlatformKeyboardTest : public PlatformE2eTest {
protected:
    void SetUp() override
    {
        PlatformE2eTest::SetUp();
        SetExitKey(KEY_NULL);  // Escape is one of the keys under test
        RunFrame();
        WindowShouldClose();   // drop a request left by an earlier test
    }
    void TearDown() override { SetExitKey(KEY_ESCAPE); }  // raylib's default, for later tests
};

// Keys go by position and carry raylib's codes (GLFW's, named after the US layout).
TEST_F(PlatformKeyboardTest, ScancodesBecomeRaylibKeyCodes)
{
    const struct {
        SDL_Scancode scancode;
        int key;
    } keys[] = {
        { SDL_SCANCODE_A, KEY_A },           { SDL_SCANCODE_Z, KEY_Z },
        { SDL_SCANCODE_J, KEY_J },           { SDL_SCANCODE_0, KEY_ZERO },
        { SDL_SCANCODE_1, KEY_ONE },         { SDL_SCANCODE_9, KEY_NINE },
        { SDL_SCANCODE_UP, KEY_UP },         { SDL_SCANCODE_DOWN, KEY_DOWN },
        { SDL_SCANCODE_LEFT, KEY_LEFT },     { SDL_SCANCODE_RIGHT, KEY_RIGHT },
        { SDL_SCANCODE_F1, KEY_F1 },         { SDL_SCANCODE_F2, KEY_F2 },
        { SDL_SCANCODE_F3, KEY_F3 },         { SDL_SCANCODE_F10, KEY_F10 },
        { SDL_SCANCODE_F12, KEY_F12 },       { SDL_SCANCODE_ESCAPE, KEY_ESCAPE },
        { SDL_SCANCODE_RETURN, KEY_ENTER },  { SDL_SCANCODE_SPACE, KEY_SPACE },
        { SDL_SCANCODE_BACKSPACE, KEY_BACKSPACE }, { SDL_SCANCODE_TAB, KEY_TAB },
        { SDL_SCANCODE_LSHIFT, KEY_LEFT_SHIFT },   { SDL_SCANCODE_RSHIFT, KEY_RIGHT_SHIFT },
        { SDL_SCANCODE_LCTRL, KEY_LEFT_CONTROL },  { SDL_SCANCODE_RALT, KEY_RIGHT_ALT },
        { SDL_SCANCODE_KP_0, KEY_KP_0 },     { SDL_SCANCODE_KP_9, KEY_KP_9 },
        { SDL_SCANCODE_KP_ENTER, KEY_KP_ENTER }, { SDL_SCANCODE_MINUS, KEY_MINUS },
    };
    for (const auto &k : keys) {
        SCOPED_TRACE(SDL_GetScancodeName(k.scancode));
        PushKey(k.scancode, true);
        RunFrame();
        EXPECT_EQ(KeysDown(), std::to_string(k.key));
        EXPECT_TRUE(IsKeyPressed(k.key));
        RunFrame();
        EXPECT_TRUE(IsKeyDown(k.key)) << "held keys stay down";
        EXPECT_FALSE(IsKeyPressed(k.key));
        PushKey(k.scancode, false);
        RunFrame();
        EXPECT_EQ(KeysDown(), "");
    }
}

// A key pressed and released between two frames (a quick tap) is down for one frame.
TEST_F(PlatformKeyboardTest, QuickTapBetweenFramesIsSeenForOneFrame)
{
    PushKey(SDL_SCANCODE_Z, true);
    PushKey(SDL_SCANCODE_Z, false);
    RunFrame();
    EXPECT_TRUE(IsKeyPressed(KEY_Z));
    RunFrame();
    EXPECT_FALSE(IsKeyDown(KEY_Z));
    EXPECT_TRUE(IsKeyReleased(KEY_Z));
}

// The window's close button (SDL_QUIT, also sent on SIGTERM) asks the game to close.
TEST_F(PlatformKeyboardTest, CloseButtonMakesWindowShouldCloseTrue)
{
    EXPECT_FALSE(WindowShouldClose());
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    RunFrame();
    EXPECT_TRUE(WindowShouldClose());
}
