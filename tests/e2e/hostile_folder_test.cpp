// End-to-end test of the real program in a run folder a hostile player or a broken disk has
// been at: FIFOs, devices and huge files in place of its assets, forms that play for minutes, a
// shader that never finishes or whose macros expand past a gigabyte, a standard output nobody
// reads. In every case the window opens, the game keeps running, and a termination signal ends
// it within 5 s with status 0, its peak memory under 600 MB and "user.dat" as it was.
//
// Each case builds its files at run time in a fresh copy of build/run (large ones sparse, so
// the repository holds none). The cases that take long to build or to start (real pictures at
// the size limit) run only with BRISKVANE_SLOW_TESTS set: CTest's "slow" label runs them.
// BRISKVANE_GAME_PROGRAM names another program to run instead of build/briskvane (to measure an
// older build); each case prints its figures.

#include "game_process.h"

#include "raylib.h"
#include "sound/sound.h"

#include <sys/resource.h>
#include <sys/time.h>

#include <chrono>
#include <cmath>
#include <sstream>
#include <vector>

namespace {

// The player's top score, as every case leaves it.
const Bytes USER_DAT = { 'A', 'B', 'C', 0, 0, 0x30, 0x39 };
const long PEAK_MEMORY_LIMIT_KB = 600L * 1024;

// The sanitizers' shadow memory counts in a sanitized program's peak: no bound there.
#if defined(__SANITIZE_ADDRESS__)
const bool SANITIZED = true;
#elif defined(__has_feature)
const bool SANITIZED = __has_feature(address_sanitizer);
#else
const bool SANITIZED = false;
#endif

// ---------------------------------------------------------------- the hostile files

void Fifo(const std::string &path)
{
    unlink(path.c_str());
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
}

void Link(const std::string &path, const char *target)
{
    unlink(path.c_str());
    ASSERT_EQ(symlink(target, path.c_str()), 0) << path;
}

// A file of the given size that takes no disk: its start given, the rest a hole.
void Sparse(const std::string &path, long long size, const std::string &head = "")
{
    WriteBytes(path, Bytes(head.begin(), head.end()));
    ASSERT_EQ(truncate(path.c_str(), (off_t)size), 0) << path;
}

// A sound form whose sound lasts the given seconds (a square wave held that long).
void FormLasting(const std::string &path, double seconds)
{
    SetFmFormDefaults();
    CurrentForm.attack = 0.0f;
    CurrentForm.decay = 0.0f;
    CurrentForm.sustain = (float)sqrt(seconds * 44100.0 / 100000.0);
    ASSERT_TRUE(SaveFmForm(path.c_str()));
}

// Every form of the bank replaced by one lasting the given seconds.
void AllFormsLasting(const std::string &folder, double seconds)
{
    for (const char *form : { "010", "014", "015", "017", "082", "083", "200", "201" }) {
        FormLasting(folder + "/sfx/" + form + ".sfs", seconds);
    }
}

// A fragment shader that loops for ever in practice: a frame drawn with it never comes back
// from the driver.
void EndlessShader(const std::string &path)
{
    std::string code = "#version 330\nin vec2 fragTexCoord;\nin vec4 fragColor;\nuniform sampler2D texture0;\n"
                       "out vec4 finalColor;\nvoid main() {\n    float x = 0.0;\n"
                       "    for (int i = 0; i < 2000000000; i++) x += sin(x + float(i));\n"
                       "    finalColor = vec4(x, 0.0, 0.0, 1.0);\n}\n";
    WriteBytes(path, Bytes(code.begin(), code.end()));
}

// A CRT shader of a few hundred bytes whose macros each use the one before twice: expanded, it
// would take the driver's preprocessor past a gigabyte.
void ExpandingShader(const std::string &path)
{
    std::string code = "#version 330\nin vec2 fragTexCoord;\nin vec4 fragColor;\nuniform sampler2D texture0;\n"
                       "out vec4 finalColor;\n#define M0 fragColor\n";
    for (int i = 1; i <= 32; i++) {
        code += "#define M" + std::to_string(i) + " M" + std::to_string(i - 1) + "+M" + std::to_string(i - 1) + "\n";
    }
    code += "void main() { finalColor = M32; }\n";
    WriteBytes(path, Bytes(code.begin(), code.end()));
}

// ---------------------------------------------------------------- the cases

struct HostileCase {
    const char *name;
    void (*make)(const std::string &folder);
    int signal;             // sent once the game has run for a while
    bool duringStartUp;     // sent while the assets load, rather than once the title shows
    double runSeconds;      // how long the game runs after that point before the signal
    bool busy;              // the main thread works all along (it waits on the driver if not)
    bool closedStdout;      // standard output a pipe whose reader has gone
};

const HostileCase CASES[] = {
    { "nothing hostile", [](const std::string &) {}, SIGTERM, false, 1.0, true, false },
    { "FIFO pictures, font, shader, form, WAV, user.dat, log",
      [](const std::string &f) {
          for (const char *name : { "/gfx/tex_stars.png", "/gfx/noop_01.png", "/shaders/crt_330.fs",
                                    "/sfx/010.sfs", "/sfx/080.wav", "/__LOG.txt" }) {
              Fifo(f + name);
          }
      },
      SIGTERM, false, 1.0, true, false },
    { "FIFO user.dat", [](const std::string &f) { Fifo(f + "/user.dat"); }, SIGINT, false, 1.0, true, false },
    { "devices and folders as assets",
      [](const std::string &f) {
          Link(f + "/gfx/tex_clouds.png", "/dev/zero");
          Link(f + "/gfx/7x_buck.png", "/dev/urandom");
          Link(f + "/shaders/wave_330.fs", "/dev/zero");
          Link(f + "/sfx/081.wav", "/dev/zero");
          unlink((f + "/sfx/014.sfs").c_str());
          mkdir((f + "/sfx/014.sfs").c_str(), 0755);
      },
      SIGHUP, false, 1.0, true, false },
    { "huge files: 1.2 GB picture, 700 MB WAV, 50 MB shader and font",
      [](const std::string &f) {
          Sparse(f + "/gfx/tex_stars.png", 1200ll << 20, "\x89PNG\r\n\x1a\n");
          Sparse(f + "/gfx/c_font.png", 1200ll << 20, "\x89PNG\r\n\x1a\n");
          Sparse(f + "/sfx/080.wav", 700ll << 20, "RIFF");
          Sparse(f + "/shaders/crt_330.fs", 50ll << 20, "#version 330\n");
      },
      SIGTERM, false, 1.0, true, false },
    { "forms of nearly ten minutes", [](const std::string &f) { AllFormsLasting(f, 590.0); }, SIGTERM, false, 1.0, true, false },
    { "signal during the sound bank's render (forms just under the limit)",
      [](const std::string &f) { AllFormsLasting(f, 29.0); }, SIGTERM, true, 1.0, true, false },
    { "shader that never finishes", [](const std::string &f) { EndlessShader(f + "/shaders/crt_330.fs"); },
      SIGTERM, false, 1.0, false, false },
    { "shader whose macros expand exponentially", [](const std::string &f) { ExpandingShader(f + "/shaders/crt_330.fs"); },
      SIGTERM, false, 1.0, true, false },
    { "standard output closed", [](const std::string &) {}, SIGTERM, false, 1.0, true, true },
};

// Pictures of 4096 x 4096 (the size limit) in place of every picture and font: each decodes,
// only the first textures fit the budget. Building and decoding them takes a while.
const HostileCase SLOW_CASES[] = {
    { "every picture 4096 x 4096",
      [](const std::string &f) {
          Image big = GenImageColor(4096, 4096, ORANGE);
          std::string first = f + "/big.png";
          ASSERT_TRUE(ExportImage(big, first.c_str()));
          UnloadImage(big);
          RunCommand("for p in " + f + "/gfx/*.png; do cp " + first + " $p; done");
      },
      SIGTERM, false, 1.0, true, false },
    { "an 8192 x 8192 picture and font",
      [](const std::string &f) {
          Image big = GenImageColor(8192, 8192, ORANGE);
          ASSERT_TRUE(ExportImage(big, (f + "/gfx/tex_stars.png").c_str()));
          UnloadImage(big);
          RunCommand("cp " + f + "/gfx/tex_stars.png " + f + "/gfx/noop_01.png");
      },
      SIGTERM, false, 1.0, true, false },
};

class HostileFolder : public GameProcessTest {
protected:
    void SetUp() override
    {
        GameProcessTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Copies, not links: the cases change the files.
        std::string run = std::string(BRISKVANE_BINARY_DIR) + "/run/";
        RunCommand("cp -r '" + run + "gfx' '" + run + "shaders' '" + run + "sfx' '" + folder + "/'");
    }

    void Launch(bool closedStdout)
    {
        const char *other = getenv("BRISKVANE_GAME_PROGRAM");
        std::string program = other ? other : std::string(BRISKVANE_BINARY_DIR) + "/briskvane";
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (chdir(folder.c_str()) != 0) _exit(90);
            int log = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(closedStdout ? out[1] : log, 1);
            close(out[0]);
            setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            execl(program.c_str(), program.c_str(), (char *)nullptr);
            _exit(91);
        }
        close(out[0]);   // the reader goes: every write to the game's stdout now fails
        close(out[1]);
    }

    // The start-up has ended once the log says so; a log that is not a file says nothing, and
    // a few seconds are given instead.
    void WaitForStartUpEnd(void)
    {
        WaitUntil(240, [&] {
            struct stat info;
            if (stat((folder + "/__LOG.txt").c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
                SleepMilliseconds(3000);
                return true;
            }
            return ReadText(folder + "/__LOG.txt").find("Axis count") != std::string::npos || !StillRunning();
        });
    }

    // Context switches of the game's main thread so far: a thread blocked in an open or a read
    // makes none, a frame loop makes at least one a frame (it waits for its frame's pace or for
    // the driver's threads). CPU time would not do: a paced frame with little to draw can take
    // less than a clock tick in a second.
    long MainThreadSwitches(void)
    {
        std::istringstream status(ReadText("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status"));
        std::string line;
        long switches = 0;
        while (std::getline(status, line)) {
            size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string name = line.substr(0, colon);
            if (name == "voluntary_ctxt_switches" || name == "nonvoluntary_ctxt_switches") {
                switches += atol(line.c_str() + colon + 1);
            }
        }
        return switches;
    }

    // Until the window shows or the program ends. The bound is only a guard against a game that
    // hangs before its window: a loaded machine may take long to get there, and the wait ends
    // as soon as the game gets there.
    bool WaitForWindow(void)
    {
        bool shown = false;
        WaitUntil(240, [&] {
            shown = !FindGameWindow().empty();
            return shown || !StillRunning();
        });
        return shown;
    }

    // Waits up to the seconds given; the exit status (128 + the signal for a killed program,
    // -1 still running), the seconds taken and the peak resident memory.
    int WaitForExitMeasured(double seconds, double *took, long *peakKb)
    {
        auto start = std::chrono::steady_clock::now();
        for (;;) {
            int status = 0;
            rusage usage = {};
            *took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (wait4(pid, &status, WNOHANG, &usage) == pid) {
                pid = -1;
                *peakKb = usage.ru_maxrss;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (*took > seconds) return -1;
            SleepMilliseconds(20);
        }
    }

    void Run(const HostileCase &c)
    {
        SCOPED_TRACE(c.name);
        WriteBytes(folder + "/user.dat", USER_DAT);
        c.make(folder);
        if (HasFatalFailure()) return;
        Launch(c.closedStdout);
        ASSERT_TRUE(WaitForWindow()) << "no window";
        // A signal meant for the start-up waits for the game's own word that the sound bank's
        // render has begun ("buffer size" comes before every wave), not for a clock that load
        // can beat.
        if (c.duringStartUp) ASSERT_TRUE(WaitForLog("buffer size", 240)) << "the sound bank's render never began";
        else WaitForStartUpEnd();
        long switches = MainThreadSwitches();
        SleepMilliseconds((int)(c.runSeconds * 1000));
        ASSERT_TRUE(StillRunning()) << "ended before the signal";
        if (c.busy) {
            EXPECT_GT(MainThreadSwitches(), switches + 5) << "the main thread is stuck";
        }
        kill(pid, c.signal);
        double took = 0;
        long peakKb = 0;
        int status = WaitForExitMeasured(5.0, &took, &peakKb);
        printf("[ case ] %-70s status %d after %.2f s, peak %ld MB\n", c.name, status, took, peakKb / 1024);
        EXPECT_EQ(status, 0);
        if (!SANITIZED) {
            EXPECT_LT(peakKb, PEAK_MEMORY_LIMIT_KB);
        }
        struct stat info;
        ASSERT_EQ(stat((folder + "/user.dat").c_str(), &info), 0);
        if (S_ISREG(info.st_mode)) {
            EXPECT_EQ(ReadBytes(folder + "/user.dat"), USER_DAT);
        }
        if (stat((folder + "/__LOG.txt").c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            std::string log = ReadText(folder + "/__LOG.txt");
            EXPECT_TRUE(log.empty() || log.back() == '\n') << "the log ends inside a line: " << log;
        }
        EXPECT_EQ(RunCommand("ls '" + folder + "' | grep -c '\\.tmp$'"), "0\n") << "a temporary file was left";
    }
};

TEST_F(HostileFolder, NothingHangsTheGameTakesItsMemoryOrStopsASignal)
{
    for (const HostileCase &c : CASES) {
        TearDown();   // a fresh folder and no game for each case
        folder.clear();
        SetUp();
        Run(c);
    }
}

TEST_F(HostileFolder, SlowCases)
{
    if (getenv("BRISKVANE_SLOW_TESTS") == nullptr) GTEST_SKIP() << "slow: set BRISKVANE_SLOW_TESTS (ctest -L slow)";
    for (const HostileCase &c : SLOW_CASES) {
        TearDown();
        folder.clear();
        SetUp();
        Run(c);
    }
}

// Without a display there is nothing to play on: one line on stderr and a failing status, at
// once (SDL would otherwise open its window on no screen at all).
TEST_F(HostileFolder, WithoutADisplayTheGameSaysSoAndStops)
{
    for (const char *display : { "", ":999" }) {
        SCOPED_TRACE(display);
        std::string command = std::string(*display ? "env DISPLAY=" : "env -u DISPLAY") + display +
                              " SDL_AUDIODRIVER=dummy '" + BRISKVANE_BINARY_DIR + "/briskvane' 2>&1 >/dev/null; echo status $?";
        auto start = std::chrono::steady_clock::now();
        std::string out = RunCommand("cd '" + folder + "' && timeout 20 " + command);
        double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_NE(out.find("cannot open the window: "), std::string::npos) << out;
        EXPECT_EQ(out.find("status 0\n"), std::string::npos) << out;
        EXPECT_NE(out.find("status "), std::string::npos) << out;
        EXPECT_LT(took, 5.0);
    }
}

}  // namespace
