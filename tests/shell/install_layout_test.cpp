// The installed layout and the player's files: which executable counts as installed, which data
// folder each environment gives, what becomes of a data folder that cannot be used, a data folder
// deleted while the game runs, and that the working folder never changes.
#include "shell_test_support.h"

#include "entities/entities.h"

#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <optional>

namespace {

// Sets or unsets an environment variable for the life of the object, then puts it back.
struct ScopedEnv {
    std::string name;
    std::optional<std::string> saved;
    ScopedEnv(const char *variable, const char *value) : name(variable)
    {
        if (const char *old = getenv(variable)) saved = old;
        if (value) setenv(variable, value, 1);
        else unsetenv(variable);
    }
    ~ScopedEnv()
    {
        if (saved) setenv(name.c_str(), saved->c_str(), 1);
        else unsetenv(name.c_str());
    }
};

class InstallLayout : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(folder.Enter("/tmp/briskvane_layout_XXXXXX")); }
    void TearDown() override
    {
        ResetInstallLayout();
        folder.Leave();
    }

    void MakeFolder(const std::string &relative, mode_t mode = 0755)
    {
        std::filesystem::create_directories(folder.path + "/" + relative);
        chmod((folder.path + "/" + relative).c_str(), mode);
    }

    // The folder of an installed game's "user.dat" once MakeDataFolder has made it, or "" when
    // it refuses; its message in *error. The working folder stays where it was.
    std::string Enter(std::string *error)
    {
        SettlePlayerFiles(true);
        testing::internal::CaptureStderr();
        bool made = MakeDataFolder();
        *error = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::filesystem::current_path().string(), folder.path);
        if (!made) return "";
        std::string userDat = PlayerFilePath("user.dat");
        EXPECT_EQ(userDat.substr(userDat.size() - 9), "/user.dat");
        return userDat.substr(0, userDat.size() - 9);
    }

    ShellTestFolder folder;
};

TEST_F(InstallLayout, InstalledOnlyWithShareBriskvaneUnderItsPrefix)
{
    struct Case {
        const char *made;        // made under the scratch folder before the look ("" for nothing)
        const char *executable;  // relative to the scratch folder
        bool installed;
    };
    const Case cases[] = {
        { "usr/share/briskvane", "usr/games/briskvane", true },
        { "opt/x/share/briskvane", "opt/x/bin/briskvane", true },   // any prefix: relocatable
        { "", "build/briskvane", false },                           // a build folder
        { "c/share/games", "c/bin/briskvane", false },
        { "d/share/briskvane", "d/games/bin/briskvane", false },   // not beside this bin
    };
    for (const Case &c : cases) {   // each row under a prefix of its own
        if (*c.made) MakeFolder(c.made);
        std::string executable = folder.path + "/" + c.executable;
        EXPECT_EQ(FindInstalledAssets(executable.c_str()), c.installed) << c.executable;
        std::string expected = c.installed ? folder.path + "/" + c.made + "/gfx/tex_32x.png" : "gfx/tex_32x.png";
        EXPECT_EQ(AssetPath("gfx/tex_32x.png"), expected) << c.executable;
        ResetInstallLayout();
    }
    // A file named share/briskvane is no asset folder.
    MakeFolder("p/share");
    ShellTestWriteFile((folder.path + "/p/share/briskvane").c_str(), { 1 });
    EXPECT_FALSE(FindInstalledAssets((folder.path + "/p/bin/briskvane").c_str()));
}

TEST_F(InstallLayout, AssetPathsHeldTogetherStayApart)
{
    MakeFolder("usr/share/briskvane");
    ASSERT_TRUE(FindInstalledAssets((folder.path + "/usr/bin/briskvane").c_str()));
    const char *a = AssetPath("sfx/080.wav");
    const char *b = AssetPath("sfx/081.wav");
    EXPECT_EQ(std::string(a), folder.path + "/usr/share/briskvane/sfx/080.wav");
    EXPECT_EQ(std::string(b), folder.path + "/usr/share/briskvane/sfx/081.wav");
}

TEST_F(InstallLayout, DataFolderPerEnvironment)
{
    struct Case {
        const char *xdg;    // XDG_DATA_HOME, nullptr for unset
        const char *home;   // HOME, nullptr for unset
        const char *expected;   // nullptr: the account's home from the password database
    };
    const Case cases[] = {
        { "/x/data", "/home/p", "/x/data/briskvane" },
        { nullptr, "/home/p", "/home/p/.local/share/briskvane" },
        { "", "/home/p", "/home/p/.local/share/briskvane" },
        { "relative/data", "/home/p", "/home/p/.local/share/briskvane" },   // ignored, as the rules say
        { "/x/data", nullptr, "/x/data/briskvane" },
        { nullptr, nullptr, nullptr },
        { nullptr, "", nullptr },
    };
    for (const Case &c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        char chosen[4096];
        ASSERT_TRUE(ChooseDataFolder(chosen, sizeof chosen));
        std::string expected = c.expected ? c.expected : "";
        if (!c.expected) {
            const struct passwd *user = getpwuid(getuid());
            ASSERT_NE(user, nullptr);
            expected = std::string(user->pw_dir) + "/.local/share/briskvane";
        }
        EXPECT_EQ(chosen, expected) << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

TEST_F(InstallLayout, MissingFoldersAreMadeForThePlayerAlone)
{
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", folder.path.c_str());
    std::string error;
    std::string entered = Enter(&error);
    std::string expected = folder.path + "/.local/share/briskvane";
    EXPECT_EQ(entered, expected);
    EXPECT_EQ(error, "");
    for (const std::string &made : { folder.path + "/.local", expected }) {
        struct stat info;
        ASSERT_EQ(stat(made.c_str(), &info), 0) << made;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
}

// An older version's "user.dat" and log stay as they were: making the folder makes only what is missing.
TEST_F(InstallLayout, FilesAlreadyInTheDataFolderAreKept)
{
    MakeFolder("data/briskvane", 0750);
    const std::vector<unsigned char> old = { 'O', 'L', 'D', 0, 0, 4, 0 };
    ShellTestWriteFile((folder.path + "/data/briskvane/user.dat").c_str(), old);
    ScopedEnv xdg("XDG_DATA_HOME", (folder.path + "/data").c_str());
    std::string error;
    EXPECT_EQ(Enter(&error), folder.path + "/data/briskvane");
    EXPECT_EQ(ShellTestReadFile((folder.path + "/data/briskvane/user.dat").c_str()), old);
    struct stat info;
    ASSERT_EQ(stat((folder.path + "/data/briskvane").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0750u) << "a folder the player made keeps its mode";
}

TEST_F(InstallLayout, UnusableDataFolderIsRefusedWithItsReason)
{
    ShellTestWriteFile((folder.path + "/a_file").c_str(), { 1 });
    MakeFolder("read_only", 0555);
    MakeFolder("read_only_data/briskvane", 0555);
    struct Case {
        const char *xdg;
        const char *reason;   // in the message on standard error
        bool needsNonRoot;    // root writes into read-only folders anyway
    };
    const Case cases[] = {
        { "a_file", "Not a directory", false },
        { "a_file/below", "Not a directory", false },
        { "read_only", "Permission denied", true },
        { "read_only_data", "Permission denied", true },
    };
    for (const Case &c : cases) {
        if (c.needsNonRoot && geteuid() == 0) continue;
        ScopedEnv xdg("XDG_DATA_HOME", (folder.path + "/" + c.xdg).c_str());
        std::string error;
        EXPECT_EQ(Enter(&error), "") << c.xdg;
        EXPECT_NE(error.find("briskvane: cannot keep the top score and the log in " + folder.path + "/" +
                             c.xdg + "/briskvane: " + c.reason),
                  std::string::npos)
            << error;
        EXPECT_NE(error.find("XDG_DATA_HOME"), std::string::npos) << "the message says how to mend it";
    }
    chmod((folder.path + "/read_only").c_str(), 0755);
    chmod((folder.path + "/read_only_data/briskvane").c_str(), 0755);
}

// Deleted under the running game, the data folder is made again before the top score is written,
// so that the new top score is kept; the log goes on in the new folder.
TEST_F(InstallLayout, DataFolderDeletedWhileRunningIsMadeAgainForTheSave)
{
    ScopedEnv xdg("XDG_DATA_HOME", folder.path.c_str());
    std::string data = folder.path + "/briskvane";
    SettlePlayerFiles(true);
    ASSERT_TRUE(MakeDataFolder());
    OpenLog();
    std::filesystem::remove_all(data);
    Score = 1234;
    memcpy(InitialsEntry.letters, "NEW", 3);
    WriteTopScore();
    CloseLog();
    EXPECT_EQ(ShellTestReadFile((data + "/user.dat").c_str()),
              (std::vector<unsigned char>{ 'N', 'E', 'W', 0, 0, 0x04, 0xD2 }));
    std::string log;
    {
        std::ifstream in(data + "/__LOG.txt");
        log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_NE(log.find("was gone: made it again"), std::string::npos) << log;
    EXPECT_EQ(std::filesystem::current_path().string(), folder.path);
}

// The folder a game starts in and the folder of its files are decided once, by absolute path:
// run from a build's folder the files lie there, installed in the data folder, which is only
// made when asked for; command-line names are taken in the start folder.
TEST_F(InstallLayout, FilesAreNamedByAbsolutePathDecidedAtStart)
{
    ScopedEnv xdg("XDG_DATA_HOME", (folder.path + "/data").c_str());
    struct Case {
        bool installed;
        const char *dataFolder;   // under the scratch folder
    };
    const Case cases[] = { { false, "" }, { true, "/data/briskvane" } };
    for (const Case &c : cases) {
        SettlePlayerFiles(c.installed);
        EXPECT_EQ(std::string(PlayerFilePath("user.dat")), folder.path + c.dataFolder + "/user.dat");
        EXPECT_EQ(std::string(PlayerFilePath("__LOG.txt")), folder.path + c.dataFolder + "/__LOG.txt");
        EXPECT_EQ(std::string(StartFolderPath("run.bvr")), folder.path + "/run.bvr");
        EXPECT_STREQ(StartFolderPath("/abs/run.bvr"), "/abs/run.bvr");
        EXPECT_FALSE(std::filesystem::exists(folder.path + "/data")) << "settling makes nothing";
    }
    // Moving elsewhere later changes none of the names.
    MakeFolder("elsewhere");
    ASSERT_EQ(chdir((folder.path + "/elsewhere").c_str()), 0);
    EXPECT_EQ(std::string(PlayerFilePath("user.dat")), folder.path + "/data/briskvane/user.dat");
    EXPECT_EQ(std::string(StartFolderPath("run.bvr")), folder.path + "/run.bvr");
    // Started at the root, the names take one slash.
    ASSERT_EQ(chdir("/"), 0);
    SettlePlayerFiles(false);
    EXPECT_STREQ(PlayerFilePath("user.dat"), "/user.dat");
    ASSERT_EQ(chdir(folder.path.c_str()), 0);
}

}  // namespace
