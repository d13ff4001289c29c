// game_process.h — shared fixture of the end-to-end tests that run the real program.
//
// Each test gets a fresh working folder (its log and "user.dat" start empty), links to the
// assets of build/run where it wants them, and the program started there with its standard
// output in stdout.txt. Whatever way the test ends, the program is killed and the folder removed;
// a test that failed first prints the program's standard output and log, so that a failure on a
// loaded machine says how far the program got.
//
// Waits are bounded in seconds of wall time, not in a count of polls: on a loaded machine each
// poll (an xdotool run, a file read) takes longer, and a count would shrink the real wait.
#ifndef GAME_PROCESS_H
#define GAME_PROCESS_H

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <glob.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

// A file's bytes (none when it cannot be read), and bytes into a file: "user.dat" and friends.
typedef std::vector<unsigned char> Bytes;

inline Bytes ReadBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string &path, const Bytes &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write((const char *)bytes.data(), (std::streamsize)bytes.size());
}

inline void SleepMilliseconds(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Polls done() every tenth of a second until it holds or the seconds have passed; whether it
// held.
template <typename Condition>
bool WaitUntil(double seconds, Condition done)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        SleepMilliseconds(100);
    }
}

// The window manager's polite close: a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW.
// Xlib's types are spelled out here so that the test needs only the shared library.
struct DeleteWindowMessage {
    int type;
    unsigned long serial;
    int sendEvent;
    void *display;
    unsigned long window;
    unsigned long messageType;
    int format;
    long data[5];
};
union DeleteWindowEvent {
    DeleteWindowMessage message;
    long pad[24];
};

inline bool SendDeleteWindow(unsigned long window)
{
    void *x11 = dlopen("libX11.so.6", RTLD_NOW);
    if (x11 == nullptr) return false;
    auto openDisplay = (void *(*)(const char *))dlsym(x11, "XOpenDisplay");
    auto internAtom = (unsigned long (*)(void *, const char *, int))dlsym(x11, "XInternAtom");
    auto sendEvent = (int (*)(void *, unsigned long, int, long, DeleteWindowEvent *))dlsym(x11, "XSendEvent");
    auto flush = (int (*)(void *))dlsym(x11, "XFlush");
    auto closeDisplay = (int (*)(void *))dlsym(x11, "XCloseDisplay");
    if (!openDisplay || !internAtom || !sendEvent || !flush || !closeDisplay) return false;
    void *display = openDisplay(nullptr);
    if (display == nullptr) return false;
    DeleteWindowEvent event;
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

// The package scripts/package.sh left in build/package, or "" when there is none.
inline std::string FindPackage(void)
{
    std::string pattern = std::string(BRISKVANE_BINARY_DIR) + "/package/briskvane_*.deb";
    glob_t found;
    std::string path;
    if (glob(pattern.c_str(), 0, nullptr, &found) == 0 && found.gl_pathc > 0) path = found.gl_pathv[0];
    globfree(&found);
    return path;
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
        if (HasFailure() && !folder.empty()) PrintGameOutput();
        if (!folder.empty()) RunCommand("rm -rf '" + folder + "'");
    }

    void PrintGameOutput(void)
    {
        printf("---- the program's standard output (%s/stdout.txt):\n%s\n", folder.c_str(),
               ReadText(folder + "/stdout.txt").c_str());
        printf("---- its log (__LOG.txt):\n%s\n----\n", ReadText(folder + "/__LOG.txt").c_str());
        fflush(stdout);
    }

    // Whether the program's log holds text within the seconds: the game's own signal that it got
    // that far. A program that ends first ends the wait at once, its status printed.
    bool WaitForLog(const char *text, double seconds)
    {
        bool found = false;
        WaitUntil(seconds, [&] {
            found = ReadText(folder + "/__LOG.txt").find(text) != std::string::npos;
            return found || !StillRunning();
        });
        if (!found && pid > 0 && !StillRunning()) {
            printf("the program ended before its log said \"%s\"\n", text);
        }
        return found;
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

    // build/briskvane in the folder, with the given arguments, on Mesa's software OpenGL, with
    // SDL's dummy audio driver unless the test chose another.
    void StartGame(const std::vector<std::string> &args = {})
    {
        StartProgram(std::string(BRISKVANE_BINARY_DIR) + "/briskvane", folder, args, {}, folder + "/stdout.txt");
    }

    // Any program started in where, with the given environment variables (NAME=value) added,
    // its standard output (and, when alsoErrors, its standard error) into output.
    void StartProgram(const std::string &program, const std::string &where, const std::vector<std::string> &args,
                      const std::vector<std::string> &environment, const std::string &output, bool alsoErrors = false)
    {
        pid = fork();
        ASSERT_GE(pid, 0);
        if (pid != 0) return;
        if (chdir(where.c_str()) != 0) _exit(90);
        int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        if (alsoErrors) dup2(out, 2);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        if (getenv("SDL_AUDIODRIVER") == nullptr) setenv("SDL_AUDIODRIVER", "dummy", 1);
        for (const std::string &variable : environment) putenv((char *)variable.c_str());
        std::vector<char *> argv = { (char *)program.c_str() };
        for (const std::string &a : args) argv.push_back((char *)a.c_str());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(91);
    }

    bool StillRunning(void) { return waitpid(pid, nullptr, WNOHANG) == 0; }

    // The id of the program's visible window named BRISKVANE, or "" while there is none.
    std::string FindGameWindow(void)
    {
        std::string ids = RunCommand("xdotool search --all --onlyvisible --pid " + std::to_string(pid) +
                                     " --name '^BRISKVANE$' 2>/dev/null");
        size_t end = ids.find('\n');
        return end == std::string::npos ? ids : ids.substr(0, end);
    }

    // The window once it is mapped, or "" when it has not appeared within the seconds or the
    // program ended first.
    std::string WaitForGameWindow(double seconds)
    {
        std::string id;
        WaitUntil(seconds, [&] { return !(id = FindGameWindow()).empty() || !StillRunning(); });
        return id;
    }

    // The exit status (128 + the signal for a killed program), or -1 if the program is still
    // running after the wait.
    int WaitForExit(double seconds)
    {
        int status = 0;
        bool ended = WaitUntil(seconds, [&] { return waitpid(pid, &status, WNOHANG) == pid; });
        if (!ended) return -1;
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    std::string folder;
    pid_t pid = -1;
};

#endif // GAME_PROCESS_H
