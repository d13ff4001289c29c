// Shared set-up for the shell tests: a headless window with the two render targets and the
// shaders, the frame values put back to their start values, and a scratch folder to work in
// with its files read and written whole.
#ifndef SHELL_TEST_SUPPORT_H
#define SHELL_TEST_SUPPORT_H

#include "shell/shell.h"
#include "platform_hooks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

// Opens the headless window, the targets and every asset once per test program, as start-up does.
inline void ShellTestOpenWindow(void)
{
    if (IsWindowReady()) return;
    OpenWindowAndTargets("BRISKVANE");
    LoadAssets();
}

// The values a new game starts from, as far as the game flow, the frame loop and the frame
// drawing go: the title mode, so no director runs and the playfield stays out of the frame.
inline void ShellTestResetFrameValues(void)
{
    ResetFlowState();
    ResetFrameLoop();
    ResetFrameDraw();
}

// A fresh folder under /tmp that a test works in, so that "user.dat" and "__LOG.txt" start
// absent, removed with everything in it afterwards.
struct ShellTestFolder {
    std::string path;
    char previous[4096];

    // Makes the folder from a mkdtemp pattern and moves into it; a failure is fatal to the
    // test, so call it under ASSERT_NO_FATAL_FAILURE.
    void Enter(const char *pattern)
    {
        std::vector<char> name(pattern, pattern + strlen(pattern) + 1);
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        path = name.data();
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(path.c_str()), 0);
    }
    // Back to the folder the test started in, and the scratch folder gone.
    void Leave()
    {
        if (path.empty()) return;
        EXPECT_EQ(chdir(previous), 0);
        std::error_code error;
        std::filesystem::remove_all(path, error);
        EXPECT_FALSE(error) << path << ": " << error.message();
        path.clear();
    }
};

inline void ShellTestWriteFile(const char *name, const std::vector<unsigned char> &bytes)
{
    std::ofstream out(name, std::ios::binary);
    out.write((const char *)bytes.data(), (std::streamsize)bytes.size());
}

inline std::vector<unsigned char> ShellTestReadFile(const char *name)
{
    std::ifstream in(name, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the event log file in the working folder holds.
inline std::string ShellTestLogText(void)
{
    std::ifstream in("__LOG.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

#endif // SHELL_TEST_SUPPORT_H
