// game_process.h — shared fixture of the end-to-end tests that run the real program.
//
// Each test gets a fresh working folder (its log and "user.dat" start empty), links to the
// assets of build/run where it wants them, and the program started there with its standard
// output in stdout.txt. Whatever way the test ends, the program is killed and the folder removed.
#ifndef GAME_PROCESS_H
#define GAME_PROCESS_H

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

// What a shell command printed on its standard output.
inline std::string RunCommand(const std::string &command)
{
    std::string out;
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    pclose(pipe);
    return out;
}

inline std::string ReadText(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void SleepMilliseconds(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

class GameProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display";
        char pattern[] = "/tmp/briskvane_e2e_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }

    void TearDown() override
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (!folder.empty()) RunCommand("rm -rf '" + folder + "'");
    }

    // Links gfx, shaders and sfx of build/run into the folder, each that exists there.
    void LinkAssets(void)
    {
        std::string run = std::string(BRISKVANE_BINARY_DIR) + "/run/";
        for (const char *sub : { "gfx", "shaders", "sfx" }) {
            struct stat st;
            if (stat((run + sub).c_str(), &st) == 0) {
                ASSERT_EQ(symlink((run + sub).c_str(), (folder + "/" + sub).c_str()), 0);
            }
        }
    }

    // build/briskvane in the folder, on Mesa's software OpenGL, with SDL's dummy audio driver
    // unless the test chose another.
    void StartGame(void)
    {
        std::string program = std::string(BRISKVANE_BINARY_DIR) + "/briskvane";
        pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (chdir(folder.c_str()) != 0) _exit(90);
            int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
            if (getenv("SDL_AUDIODRIVER") == nullptr) setenv("SDL_AUDIODRIVER", "dummy", 1);
            execl(program.c_str(), program.c_str(), (char *)nullptr);
            _exit(91);
        }
    }

    bool StillRunning(void) { return waitpid(pid, nullptr, WNOHANG) == 0; }

    // The exit status (128 + the signal for a killed program), or -1 if the program is still
    // running after the wait.
    int WaitForExit(int seconds)
    {
        for (int i = 0; i < seconds * 10; i++) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            SleepMilliseconds(100);
        }
        return -1;
    }

    std::string folder;
    pid_t pid = -1;
};

#endif // GAME_PROCESS_H
