// End to end: every way of running the program against the player's files, in the build tree
// (started in a folder that holds the assets, which is then also where the player's files live)
// and installed (the package unpacked under a scratch prefix, started from an unrelated folder,
// the player's files in $XDG_DATA_HOME/briskvane).
//
// One row per mode, layout and state of the data folder. A row takes a picture of every folder
// the program could touch (each name with its kind, size and checksum), runs the program, takes
// them again and allows only what that mode may change:
//   - play and --record: "__LOG.txt" grows (its earlier text kept as it was) and, installed,
//     the data folder is made 0700 when missing; play ended mid-run saves no top score, so
//     "user.dat" stays as it was; --record adds its recording to the start folder;
//   - a replay in the window, however it ends, and the headless checker: nothing at all, but the
//     pictures asked for, which appear in the start folder;
//   - a refused command (a recording that exists or cannot be made, a missing replay, a picture
//     already taken): status 2 and one line, before any window, nothing made anywhere.
// HOME and, in the build tree, XDG_DATA_HOME must stay empty; the program's own TMPDIR must be
// empty at the end, and no new /tmp/briskvane… entry of the program's may be left (the tests'
// scratch folders are named /tmp/briskvane_…, with an underscore, and are not counted).
//
// The data folder states: a high top score with an earlier log and a file of the player's own,
// a low top score, no top score but the player's own file, and no data folder at all (in the
// build tree: nothing but the assets). They rotate across the rows of each mode so that every
// state meets every mode in each layout. The window replays that run to their end go as fast as
// the window goes (--speed 0); those stopped midway keep the recorded pace, so that they are
// surely still running when they are stopped.

#include "game_process.h"

#include <dirent.h>
#include <stdint.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

enum Mode {
    MODE_PLAY,               // no options: a few real key presses into a run, ended by SIGTERM
    MODE_RECORD,             // the same, with --record run.bvr
    MODE_REPLAY,             // --replay in the window, ended as the row says
    MODE_CHECKER,            // build/briskvane-replay
    MODE_RECORD_OVER_FILE,   // --record onto a file that is already there
    MODE_RECORD_NOWHERE,     // --record into a folder that does not exist
    MODE_REPLAY_MISSING,     // --replay of a file that does not exist
    MODE_PICTURE_TAKEN,      // --replay --pictures-every where its first picture already lies
};

enum Stop {
    STOP_AT_END,       // the replay runs to the recording's end
    STOP_BY_ESCAPE,    // Escape held a few seconds in
    STOP_BY_SIGTERM,
    STOP_BY_SIGKILL,
};

enum State {
    STATE_HIGH,        // "user.dat" XYZ 99999, "notes.txt", an earlier "__LOG.txt"
    STATE_LOW,         // "user.dat" LOW 3
    STATE_NO_SCORE,    // "notes.txt" only
    STATE_NO_FOLDER,   // installed: no data folder; build tree: only the assets
};

enum Layout { LAYOUT_BUILD_TREE, LAYOUT_INSTALLED };

struct Row {
    const char *name;
    Mode mode;
    State state;
    const char *recording;   // for the replays and the checker, from tests/recordings
    Stop stop;
    int picturesEvery;       // 0: no pictures
    const char *pictures;    // the pictures that run saves, space-separated
};

const char TITLE_PICTURES[] = "replay_000200.png replay_000400.png replay_000600.png";

const Row ROWS[] = {
    { "Play_High", MODE_PLAY, STATE_HIGH, nullptr, STOP_AT_END, 0, "" },
    { "Play_Low", MODE_PLAY, STATE_LOW, nullptr, STOP_AT_END, 0, "" },
    { "Play_NoScore", MODE_PLAY, STATE_NO_SCORE, nullptr, STOP_AT_END, 0, "" },
    { "Play_NoFolder", MODE_PLAY, STATE_NO_FOLDER, nullptr, STOP_AT_END, 0, "" },
    { "Record_High", MODE_RECORD, STATE_HIGH, nullptr, STOP_AT_END, 0, "" },
    { "Record_Low", MODE_RECORD, STATE_LOW, nullptr, STOP_AT_END, 0, "" },
    { "Record_NoScore", MODE_RECORD, STATE_NO_SCORE, nullptr, STOP_AT_END, 0, "" },
    { "Record_NoFolder", MODE_RECORD, STATE_NO_FOLDER, nullptr, STOP_AT_END, 0, "" },
    // The two kept runs that end in a saved top score, and the title, each to its end.
    { "ReplayGameInitials_High", MODE_REPLAY, STATE_HIGH, "game_initials.bvr", STOP_AT_END, 0, "" },
    { "ReplayContainer_Low", MODE_REPLAY, STATE_LOW, "container.bvr", STOP_AT_END, 0, "" },
    { "ReplayTitle_NoScore", MODE_REPLAY, STATE_NO_SCORE, "title.bvr", STOP_AT_END, 0, "" },
    { "ReplayTitlePictures_High", MODE_REPLAY, STATE_HIGH, "title.bvr", STOP_AT_END, 200, TITLE_PICTURES },
    { "ReplayTitlePictures_Low", MODE_REPLAY, STATE_LOW, "title.bvr", STOP_AT_END, 200, TITLE_PICTURES },
    { "ReplayTitlePictures_NoScore", MODE_REPLAY, STATE_NO_SCORE, "title.bvr", STOP_AT_END, 200, TITLE_PICTURES },
    { "ReplayTitlePictures_NoFolder", MODE_REPLAY, STATE_NO_FOLDER, "title.bvr", STOP_AT_END, 200, TITLE_PICTURES },
    // A long run stopped midway, every way it can be stopped.
    { "ReplayLongEscape_High", MODE_REPLAY, STATE_HIGH, "long.bvr", STOP_BY_ESCAPE, 0, "" },
    { "ReplayLongSigterm_Low", MODE_REPLAY, STATE_LOW, "long.bvr", STOP_BY_SIGTERM, 0, "" },
    { "ReplayLongSigkill_NoScore", MODE_REPLAY, STATE_NO_SCORE, "long.bvr", STOP_BY_SIGKILL, 0, "" },
    { "ReplayLongEscape_NoFolder", MODE_REPLAY, STATE_NO_FOLDER, "long.bvr", STOP_BY_ESCAPE, 0, "" },
    // The headless checker on every kept recording.
    { "CheckContainer_High", MODE_CHECKER, STATE_HIGH, "container.bvr", STOP_AT_END, 0, "" },
    { "CheckEnding_Low", MODE_CHECKER, STATE_LOW, "ending.bvr", STOP_AT_END, 0, "" },
    { "CheckGameInitials_NoScore", MODE_CHECKER, STATE_NO_SCORE, "game_initials.bvr", STOP_AT_END, 0, "" },
    { "CheckGameTopKept_NoFolder", MODE_CHECKER, STATE_NO_FOLDER, "game_top_kept.bvr", STOP_AT_END, 0, "" },
    { "CheckLong_High", MODE_CHECKER, STATE_HIGH, "long.bvr", STOP_AT_END, 0, "" },
    { "CheckTitle_Low", MODE_CHECKER, STATE_LOW, "title.bvr", STOP_AT_END, 0, "" },
    { "CheckTutorial_NoFolder", MODE_CHECKER, STATE_NO_FOLDER, "tutorial.bvr", STOP_AT_END, 0, "" },
    // Commands refused before the window opens.
    { "RecordOverFile_High", MODE_RECORD_OVER_FILE, STATE_HIGH, nullptr, STOP_AT_END, 0, "" },
    { "RecordOverFile_NoFolder", MODE_RECORD_OVER_FILE, STATE_NO_FOLDER, nullptr, STOP_AT_END, 0, "" },
    { "RecordNowhere_Low", MODE_RECORD_NOWHERE, STATE_LOW, nullptr, STOP_AT_END, 0, "" },
    { "RecordNowhere_NoFolder", MODE_RECORD_NOWHERE, STATE_NO_FOLDER, nullptr, STOP_AT_END, 0, "" },
    { "ReplayMissing_High", MODE_REPLAY_MISSING, STATE_HIGH, nullptr, STOP_AT_END, 0, "" },
    { "ReplayMissing_NoScore", MODE_REPLAY_MISSING, STATE_NO_SCORE, nullptr, STOP_AT_END, 0, "" },
    { "ReplayMissing_NoFolder", MODE_REPLAY_MISSING, STATE_NO_FOLDER, nullptr, STOP_AT_END, 0, "" },
    { "PictureTaken_NoScore", MODE_PICTURE_TAKEN, STATE_NO_SCORE, "title.bvr", STOP_AT_END, 200, "" },
    { "PictureTaken_NoFolder", MODE_PICTURE_TAKEN, STATE_NO_FOLDER, "title.bvr", STOP_AT_END, 200, "" },
};

// A row by its name in the test's report.
void PrintTo(const Row &row, std::ostream *out) { *out << row.name; }

bool IsRefusal(Mode mode)
{
    return mode == MODE_RECORD_OVER_FILE || mode == MODE_RECORD_NOWHERE || mode == MODE_REPLAY_MISSING ||
           mode == MODE_PICTURE_TAKEN;
}

// ------------------------------------------------------------------ pictures of a folder

struct FileEntry {
    char kind;            // 'f' file, 'd' folder, 'l' link, '?' anything else
    unsigned mode;        // permission bits
    long long size;
    uint64_t checksum;    // FNV-1a of the bytes (a link: of its target)
    bool operator==(const FileEntry &) const = default;
};

// Every entry under a folder by its name relative to it, the folder itself as "."; empty when
// the folder does not exist.
typedef std::map<std::string, FileEntry> FolderPicture;

uint64_t Checksum(const std::string &bytes)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

void AddToPicture(const std::string &root, const std::string &name, FolderPicture *picture)
{
    std::string path = name == "." ? root : root + "/" + name;
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) return;
    FileEntry entry = { '?', (unsigned)(info.st_mode & 07777), (long long)info.st_size, 0 };
    if (S_ISREG(info.st_mode)) {
        entry.kind = 'f';
        entry.checksum = Checksum(ReadText(path));
    } else if (S_ISLNK(info.st_mode)) {
        char target[4096];
        ssize_t length = readlink(path.c_str(), target, sizeof target);
        entry.kind = 'l';
        entry.checksum = Checksum(std::string(target, length > 0 ? (size_t)length : 0));
    } else if (S_ISDIR(info.st_mode)) {
        entry.kind = 'd';
        entry.size = 0;
        DIR *dir = opendir(path.c_str());
        while (dir != nullptr) {
            struct dirent *child = readdir(dir);
            if (child == nullptr) break;
            std::string childName = child->d_name;
            if (childName == "." || childName == "..") continue;
            AddToPicture(root, name == "." ? childName : name + "/" + childName, picture);
        }
        if (dir != nullptr) closedir(dir);
    }
    (*picture)[name] = entry;
}

FolderPicture PictureOf(const std::string &folder)
{
    FolderPicture picture;
    AddToPicture(folder, ".", &picture);
    return picture;
}

std::string Describe(const FileEntry &e)
{
    char text[80];
    snprintf(text, sizeof text, "%c %04o %lld bytes %016llx", e.kind, e.mode, e.size, (unsigned long long)e.checksum);
    return text;
}

// What differs between two pictures, a line per name; "" when nothing does.
std::string Differences(const FolderPicture &before, const FolderPicture &after)
{
    std::string text;
    for (const auto &[name, entry] : before) {
        auto now = after.find(name);
        if (now == after.end()) text += "  removed " + name + " (" + Describe(entry) + ")\n";
        else if (!(now->second == entry)) text += "  changed " + name + ": " + Describe(entry) + " -> " + Describe(now->second) + "\n";
    }
    for (const auto &[name, entry] : after) {
        if (before.count(name) == 0) text += "  added " + name + " (" + Describe(entry) + ")\n";
    }
    return text;
}

// The rows run the program as a player rather than root, each under a user id of its own (when
// the test runs as root): its entries in /tmp are then told by their owner from those of other
// programs, the checker's rows among them, which run alongside.
const uid_t FIRST_PLAYER = 61000;

// The entries in /tmp that the program's user owns, or when that is the test's own user, those
// named briskvane…; never the tests' scratch folders, briskvane_….
std::set<std::string> ProgramEntriesInTmp(uid_t player)
{
    std::set<std::string> names;
    DIR *dir = opendir("/tmp");
    while (dir != nullptr) {
        struct dirent *entry = readdir(dir);
        if (entry == nullptr) break;
        std::string name = entry->d_name;
        struct stat info;
        if (name == "." || name == ".." || lstat(("/tmp/" + name).c_str(), &info) != 0) continue;
        bool ours = getuid() == 0 ? info.st_uid == player : name.rfind("briskvane", 0) == 0;
        if (name.rfind("briskvane_", 0) == 0) ours = false;
        if (ours) names.insert(name);
    }
    if (dir != nullptr) closedir(dir);
    return names;
}

// ------------------------------------------------------------------ the fixture

class PlayerFiles : public GameProcessTest, public ::testing::WithParamInterface<std::tuple<Row, Layout>> {
protected:
    void SetUp() override
    {
        GameProcessTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        row = std::get<0>(GetParam());
        installed = std::get<1>(GetParam()) == LAYOUT_INSTALLED;
        for (const char *sub : { "start", "home", "xdg", "tmp" }) {
            ASSERT_EQ(mkdir((folder + "/" + sub).c_str(), 0755), 0);
        }
        start = folder + "/start";
        if (installed) {
            ASSERT_NO_FATAL_FAILURE(Unpack());
            data = folder + "/xdg/briskvane";
        } else {
            std::string saved = folder;
            folder = start;   // the assets go into the start folder
            LinkAssets();
            folder = saved;
            program = std::string(BRISKVANE_BINARY_DIR) + "/briskvane";
            data = start;
        }
        ASSERT_NO_FATAL_FAILURE(FillDataFolder());
        ASSERT_NO_FATAL_FAILURE(PrepareStartFolder());
        player = FIRST_PLAYER + 2 * (uid_t)RowIndex() + (installed ? 1 : 0);
        if (getuid() == 0) RunCommand("chown -R " + std::to_string(player) + ":" + std::to_string(player) + " '" + folder + "'");
    }

    void Unpack(void)
    {
        std::string deb = FindPackage();
        if (deb.empty()) GTEST_SKIP() << "no package in build/package: run scripts/package.sh";
        RunCommand("dpkg-deb -x '" + deb + "' '" + folder + "/root'");
        program = folder + "/root/usr/games/briskvane";
        assets = folder + "/root/usr/share/briskvane";
        ASSERT_EQ(access(program.c_str(), X_OK), 0) << "the package holds no usr/games/briskvane";
    }

    void FillDataFolder(void)
    {
        if (row.state == STATE_NO_FOLDER) return;
        if (installed) {
            ASSERT_EQ(mkdir(data.c_str(), 0700), 0);
        }
        if (row.state == STATE_HIGH) {
            WriteBytes(data + "/user.dat", { 'X', 'Y', 'Z', 0x00, 0x01, 0x86, 0x9F });   // 99999
            WriteBytes(data + "/__LOG.txt", Text("an earlier run's log\n"));
        }
        if (row.state == STATE_LOW) WriteBytes(data + "/user.dat", { 'L', 'O', 'W', 0, 0, 0, 3 });
        if (row.state == STATE_HIGH || row.state == STATE_NO_SCORE) {
            WriteBytes(data + "/notes.txt", Text("the player's own notes\n"));
        }
    }

    // The recording the row replays, under its own name, and what a refused row must not harm.
    void PrepareStartFolder(void)
    {
        if (row.recording != nullptr) {
            std::string kept = std::string(BRISKVANE_SOURCE_DIR) + "/tests/recordings/" + row.recording;
            WriteBytes(start + "/" + row.recording, ReadBytes(kept));
        }
        if (row.mode == MODE_RECORD_OVER_FILE) WriteBytes(start + "/taken.bvr", Text("an earlier recording"));
        if (row.mode == MODE_PICTURE_TAKEN) WriteBytes(start + "/replay_000200.png", Text("the player's picture"));
    }

    size_t RowIndex(void)
    {
        size_t index = 0;
        while (strcmp(ROWS[index].name, row.name) != 0) index++;
        return index;
    }

    static Bytes Text(const char *text) { return Bytes(text, text + strlen(text)); }

    std::vector<std::string> Arguments(void)
    {
        std::vector<std::string> args;
        if (row.mode == MODE_RECORD) args = { "--record", "run.bvr" };
        if (row.mode == MODE_RECORD_OVER_FILE) args = { "--record", "taken.bvr" };
        if (row.mode == MODE_RECORD_NOWHERE) args = { "--record", "no_such_folder/run.bvr" };
        if (row.mode == MODE_REPLAY_MISSING) args = { "--replay", "no_such_run.bvr" };
        if (row.mode == MODE_REPLAY || row.mode == MODE_PICTURE_TAKEN) args = { "--replay", row.recording };
        if (row.mode == MODE_REPLAY && row.stop == STOP_AT_END) {
            args.push_back("--speed");
            args.push_back("0");
        }
        if (row.picturesEvery > 0) {
            args.push_back("--pictures-every");
            args.push_back(std::to_string(row.picturesEvery));
        }
        if (row.mode == MODE_CHECKER) {
            args = { "--assets", installed ? assets : std::string(BRISKVANE_BINARY_DIR) + "/run", row.recording };
        }
        return args;
    }

    // The program in the start folder as the player, with the row's arguments, HOME,
    // XDG_DATA_HOME and TMPDIR in the scratch folder, all its output in folder/out.txt. setpriv
    // hands its process over to the program, so that pid is the program's.
    void Start(void)
    {
        std::string path = row.mode == MODE_CHECKER ? std::string(BRISKVANE_BINARY_DIR) + "/briskvane-replay" : program;
        std::vector<std::string> args = Arguments();
        if (getuid() == 0) {
            std::string user = std::to_string(player);
            args.insert(args.begin(), { "--reuid=" + user, "--regid=" + user, "--clear-groups", path });
            path = "/usr/bin/setpriv";
        }
        std::vector<std::string> environment = { "HOME=" + folder + "/home", "XDG_DATA_HOME=" + folder + "/xdg",
                                                 "TMPDIR=" + folder + "/tmp" };
        StartProgram(path, start, args, environment, folder + "/out.txt", true);
    }

    void Key(const std::string &window, const char *action, const char *key)
    {
        RunCommand("xdotool " + std::string(action) + " --window " + window + " " + key + " 2>/dev/null");
    }

    void Press(const std::string &window, const char *key, int holdMilliseconds)
    {
        Key(window, "keydown", key);
        SleepMilliseconds(holdMilliseconds);
        Key(window, "keyup", key);
        SleepMilliseconds(300);
    }

    // From the title into a run, fire and a few moves, then SIGTERM mid-run: the start-up's last
    // notice in the log says the keys reach the title.
    int PlayALittle(void)
    {
        std::string window;
        bool ready = WaitUntil(90, [&] {
            window = FindGameWindow();
            return (!window.empty() && ReadText(data + "/__LOG.txt").find("Axis count") != std::string::npos) ||
                   !StillRunning();
        });
        EXPECT_TRUE(ready && !window.empty()) << "no title appeared";
        if (!ready || window.empty()) return -1;
        SleepMilliseconds(1000);
        for (const char *key : { "Down", "Up", "z" }) Press(window, key, 200);   // START GAME
        SleepMilliseconds(1500);
        Key(window, "keydown", "z");
        for (const char *key : { "Left", "Right", "Up" }) Press(window, key, 300);
        Key(window, "keyup", "z");
        kill(pid, SIGTERM);
        return WaitForExit(30);
    }

    // A replay to its end goes as fast as it can (the longest played to its end here,
    // container.bvr, lasts 108 seconds at the recorded pace), slower on a loaded machine; a hung
    // one fails before the row's CTest limit.
    static constexpr double REPLAY_SECONDS = 1200.0;

    int Replay(void)
    {
        if (row.stop == STOP_AT_END) return WaitForExit(REPLAY_SECONDS);
        std::string window = WaitForGameWindow(90);
        EXPECT_FALSE(window.empty()) << "the replay showed no window";
        if (window.empty()) return -1;
        SleepMilliseconds(4000);
        EXPECT_TRUE(StillRunning()) << "the replay had ended before it was stopped";
        if (row.stop == STOP_BY_SIGTERM) kill(pid, SIGTERM);
        if (row.stop == STOP_BY_SIGKILL) kill(pid, SIGKILL);
        if (row.stop != STOP_BY_ESCAPE) return WaitForExit(30);
        // Held until the program has gone: frames poll the keys only once the start-up is over.
        // It goes down in the server itself, so it is let go there too (the window has gone):
        // a key left down would stop every later replay on this display at once.
        Key(window, "keydown", "Escape");
        int status = WaitForExit(60);
        RunCommand("xdotool keyup Escape 2>/dev/null");
        return status;
    }

    // Runs the row; its exit status.
    int Run(void)
    {
        Start();
        switch (row.mode) {
        case MODE_PLAY:
        case MODE_RECORD: return PlayALittle();
        case MODE_REPLAY: return Replay();
        case MODE_CHECKER: return WaitForExit(300);
        default: return WaitForExit(20);
        }
    }

    void CheckStatus(int status)
    {
        std::string out = ReadText(folder + "/out.txt");
        int expected = row.stop == STOP_BY_SIGKILL ? 128 + SIGKILL : 0;
        if (IsRefusal(row.mode)) {
            EXPECT_EQ(status, 2) << "refused before the window opens\n" << out;
            EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << "in one line\n" << out;
            return;
        }
        EXPECT_EQ(status, expected) << out;
        if (row.mode == MODE_CHECKER) {
            EXPECT_NE(out.find("every fingerprint matched"), std::string::npos) << out;
        }
    }

    // The data folder after play: the log grew from what it held, and an installed game made the
    // folder 0700 where there was none; nothing else changed.
    void AllowPlay(FolderPicture *before, FolderPicture *after, const std::string &prefix, const Bytes &oldLog)
    {
        std::string log = ReadText(data + "/__LOG.txt");
        EXPECT_EQ(log.compare(0, oldLog.size(), std::string(oldLog.begin(), oldLog.end())), 0)
            << "the earlier log is kept as it was";
        EXPECT_NE(log.find("Axis count"), std::string::npos) << "the run logs into the data folder";
        before->erase(prefix + "__LOG.txt");
        after->erase(prefix + "__LOG.txt");
        if (installed && row.state == STATE_NO_FOLDER) {
            auto made = after->find("briskvane");
            ASSERT_NE(made, after->end()) << "the data folder is made";
            EXPECT_EQ(made->second.mode, 0700u);
            after->erase(made);
        }
    }

    // The start folder's new files: the recording, or the pictures, and nothing else.
    void AllowNewFiles(FolderPicture *after)
    {
        if (row.mode == MODE_RECORD) {
            auto recording = after->find("run.bvr");
            ASSERT_NE(recording, after->end()) << "the recording is in the start folder";
            EXPECT_GT(recording->second.size, 0);
            after->erase(recording);
        }
        if (row.mode != MODE_REPLAY) return;
        std::string names = row.pictures;
        for (size_t at = 0; at < names.size();) {
            size_t end = std::min(names.find(' ', at), names.size());
            std::string name = names.substr(at, end - at);
            at = end + 1;
            EXPECT_EQ(ReadText(start + "/" + name).substr(0, 4), "\x89PNG") << name << " is a picture";
            after->erase(name);
        }
    }

    void CheckFolders(const FolderPicture &startBefore, const FolderPicture &xdgBefore, const Bytes &oldLog)
    {
        FolderPicture startAfter = PictureOf(start), xdgAfter = PictureOf(folder + "/xdg");
        FolderPicture startWas = startBefore, xdgWas = xdgBefore;
        bool plays = row.mode == MODE_PLAY || row.mode == MODE_RECORD;
        if (plays && installed) AllowPlay(&xdgWas, &xdgAfter, "briskvane/", oldLog);
        if (plays && !installed) AllowPlay(&startWas, &startAfter, "", oldLog);
        AllowNewFiles(&startAfter);
        EXPECT_EQ(Differences(startWas, startAfter), "") << "the start folder" << (installed ? "" : " (the data folder)");
        EXPECT_EQ(Differences(xdgWas, xdgAfter), "") << "XDG_DATA_HOME" << (installed ? " (the data folder within)" : "");
        EXPECT_EQ(RunCommand("cd '" + folder + "/home' && find . -mindepth 1"), "") << "HOME stays empty";
        EXPECT_EQ(RunCommand("cd '" + folder + "/tmp' && find . -mindepth 1"), "") << "TMPDIR is left empty";
        if (installed) {
            EXPECT_EQ(RunCommand("find '" + folder + "/root' -newer '" + program + "' -type f"), "")
                << "nothing is written into the installation";
        }
    }

    Row row;
    uid_t player = 0;                       // the user the program runs as
    bool installed = false;
    std::string program;   // the game: build/briskvane or the unpacked usr/games/briskvane
    std::string assets;    // installed: the unpacked share/briskvane
    std::string start;     // where the program starts
    std::string data;      // where the player's files live
};

TEST_P(PlayerFiles, ChangesOnlyWhatItsModeMay)
{
    FolderPicture startBefore = PictureOf(start), xdgBefore = PictureOf(folder + "/xdg");
    Bytes oldLog = ReadBytes(data + "/__LOG.txt");
    std::set<std::string> tmpBefore = ProgramEntriesInTmp(player);
    int status = Run();
    if (status == -1) {
        kill(pid, SIGKILL);
        WaitForExit(10);
        ADD_FAILURE() << "the program did not end in time";
    }
    CheckStatus(status);
    CheckFolders(startBefore, xdgBefore, oldLog);
    std::string left;
    for (const std::string &name : ProgramEntriesInTmp(player)) {
        if (tmpBefore.count(name) == 0) left += " /tmp/" + name;
    }
    EXPECT_EQ(left, "") << "left in /tmp";
    if (HasFailure()) printf("---- the program's output:\n%s----\n", ReadText(folder + "/out.txt").c_str());
}

std::string RowName(const ::testing::TestParamInfo<std::tuple<Row, Layout>> &info)
{
    const char *layout = std::get<1>(info.param) == LAYOUT_INSTALLED ? "Installed_" : "BuildTree_";
    return layout + std::string(std::get<0>(info.param).name);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerFiles,
                         ::testing::Combine(::testing::ValuesIn(ROWS),
                                            ::testing::Values(LAYOUT_BUILD_TREE, LAYOUT_INSTALLED)),
                         RowName);

}  // namespace
