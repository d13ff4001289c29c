// End-to-end test of the program's start and stop under X: the window, the hotkeys, the close
// button's exit status and the start-up notices in the log.
//
// Runs build/briskvane in a fresh folder that links to the assets of build/run, so that its log
// starts empty. Keys go through xdotool to the game's window; the close is the window manager's WM_DELETE_WINDOW
// message, sent through Xlib loaded at run time.

#include "game_process.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

namespace {

// The id of the mapped window named exactly BRISKVANE that the given process opened (other tests
// may run the game at the same time).
std::string FindGameWindow(pid_t pid)
{
    std::string ids = RunCommand("xdotool search --all --onlyvisible --pid " + std::to_string(pid) +
                                 " --name '^BRISKVANE$' 2>/dev/null");
    size_t end = ids.find('\n');
    return end == std::string::npos ? ids : ids.substr(0, end);
}

// Width and height from xwininfo.
bool WindowSize(const std::string &id, int *width, int *height)
{
    std::string info = RunCommand("xwininfo -id " + id + " 2>/dev/null");
    std::smatch m;
    std::regex w("Width: (\\d+)"), h("Height: (\\d+)");
    if (!std::regex_search(info, m, w)) return false;
    *width = atoi(m[1].str().c_str());
    if (!std::regex_search(info, m, h)) return false;
    *height = atoi(m[1].str().c_str());
    return true;
}

// The window manager's polite close: a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW.
// Xlib's types are spelled out here so that the test needs only the shared library.
struct ClientMessage {
    int type;
    unsigned long serial;
    int sendEvent;
    void *display;
    unsigned long window;
    unsigned long messageType;
    int format;
    long data[5];
};
union XEventBytes {
    ClientMessage message;
    long pad[24];
};

bool SendDeleteWindow(unsigned long window)
{
    void *x11 = dlopen("libX11.so.6", RTLD_NOW);
    if (x11 == nullptr) return false;
    auto openDisplay = (void *(*)(const char *))dlsym(x11, "XOpenDisplay");
    auto internAtom = (unsigned long (*)(void *, const char *, int))dlsym(x11, "XInternAtom");
    auto sendEvent = (int (*)(void *, unsigned long, int, long, XEventBytes *))dlsym(x11, "XSendEvent");
    auto flush = (int (*)(void *))dlsym(x11, "XFlush");
    auto closeDisplay = (int (*)(void *))dlsym(x11, "XCloseDisplay");
    if (!openDisplay || !internAtom || !sendEvent || !flush || !closeDisplay) return false;
    void *display = openDisplay(nullptr);
    if (display == nullptr) return false;
    XEventBytes event;
    memset(&event, 0, sizeof event);
    event.message.type = 33;  // ClientMessage
    event.message.display = display;
    event.message.window = window;
    event.message.messageType = internAtom(display, "WM_PROTOCOLS", 0);
    event.message.format = 32;
    event.message.data[0] = (long)internAtom(display, "WM_DELETE_WINDOW", 0);
    event.message.data[1] = 0;  // CurrentTime
    int sent = sendEvent(display, window, 0, 0, &event);
    flush(display);
    closeDisplay(display);
    return sent != 0;
}

class ShellStartup : public GameProcessTest {
protected:
    // Waits for the game's window to be mapped; empty when it never appears.
    std::string WaitForWindow(void)
    {
        for (int i = 0; i < 300; i++) {
            std::string id = FindGameWindow(pid);
            if (!id.empty()) return id;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return "";
    }
};

TEST_F(ShellStartup, OpensItsWindowTakesHotkeysAndClosesCleanly)
{
    LinkAssets();
    StartGame();
    std::string id = WaitForWindow();
    ASSERT_FALSE(id.empty()) << "no window named BRISKVANE appeared";
    int width = 0, height = 0;
    ASSERT_TRUE(WindowSize(id, &width, &height));
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 1024);

    // The hotkeys, each pressed and released once, with frames in between. Sent to the game's
    // own window, so that parallel tests never receive them.
    for (const char *key : { "F2", "F10", "F2", "F10", "F3", "F3" }) {
        RunCommand("xdotool key --window " + id + " --delay 100 " + key + " 2>/dev/null");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_TRUE(StillRunning()) << "the program ended after " << key;
    }
    // The game handles the last key on its next frame, which on a busy machine may come after
    // the wait above: give the window time to settle before reading its size.
    for (int i = 0; i < 100; i++) {
        ASSERT_TRUE(WindowSize(id, &width, &height));
        if (width == 1280 && height == 1024) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(width, 1280) << "fullscreen toggled twice leaves the window as it was";
    EXPECT_EQ(height, 1024);

    ASSERT_TRUE(SendDeleteWindow(strtoul(id.c_str(), nullptr, 10)));
    EXPECT_EQ(WaitForExit(20), 0);

    // Each start-up notice ends in its own newline and the log's, leaving an empty line.
    std::string log = ReadText(folder + "/__LOG.txt");
    std::regex notices("Gamepad name = [^\\n]*\\n\\nAxis count   = -?[0-9]+\\n\\n");
    EXPECT_TRUE(std::regex_search(log, notices)) << log;
    std::string console = ReadText(folder + "/stdout.txt");
    EXPECT_TRUE(std::regex_search(console, notices)) << console;
}

// Without gfx, shaders and sfx the game runs on with empty textures, the default font and shader
// and silent sounds, and still closes cleanly.
TEST_F(ShellStartup, RunsWithoutItsAssetFolders)
{
    StartGame();
    std::string id = WaitForWindow();
    ASSERT_FALSE(id.empty()) << "no window named BRISKVANE appeared";
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_TRUE(StillRunning());
    ASSERT_TRUE(SendDeleteWindow(strtoul(id.c_str(), nullptr, 10)));
    EXPECT_EQ(WaitForExit(20), 0);
    EXPECT_NE(ReadText(folder + "/__LOG.txt").find("Axis count   = "), std::string::npos);
}

}  // namespace
