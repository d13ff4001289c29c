// install_layout.cpp — where an installed game finds its assets and keeps the player's files.
//
// Run from a folder that holds gfx/, shaders/ and sfx/ (build/run), the game reads them there and
// writes "user.dat" and "__LOG.txt" beside them, and nothing here changes that. An installed game
// is told apart by its assets in share/briskvane under the prefix its own executable lives in
// (PREFIX/games/briskvane or PREFIX/bin/briskvane, found through /proc/self/exe), so that an
// installation moved or unpacked under another prefix still works. It then runs in the player's data folder,
// $XDG_DATA_HOME/briskvane (by default ~/.local/share/briskvane), made 0700 on first start, and
// opens its assets through AssetPath: the top score and the log survive upgrades and never land in
// whatever folder the player started the game from.

#include "shell/shell.h"

#include <errno.h>
#include <limits.h>
#include <pwd.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static char AssetFolder[PATH_MAX];   // the installed share/briskvane; "" opens assets as named
static char DataFolder[PATH_MAX];    // the player's data folder once entered; "" when not installed

// AssetPath answers from a few rotating buffers, as TextFormat does, so that a caller may hold
// one path while it asks for the next.
static const int ASSET_PATH_BUFFERS = 4;

static bool IsFolder(const char *path)
{
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// Cuts the last component (and the slash before it) off path, in place.
static void CutLastComponent(char *path)
{
    char *slash = strrchr(path, '/');
    if (slash != nullptr) *slash = '\0';
    else path[0] = '\0';
}

void ResetInstallLayout(void)
{
    AssetFolder[0] = '\0';
    DataFolder[0] = '\0';
}

bool FindInstalledAssets(const char *executable)
{
    char prefix[PATH_MAX], folder[PATH_MAX];
    if (snprintf(prefix, sizeof prefix, "%s", executable) >= (int)sizeof prefix) return false;
    CutLastComponent(prefix);   // PREFIX/games
    CutLastComponent(prefix);   // PREFIX
    if (snprintf(folder, sizeof folder, "%s/share/briskvane", prefix) >= (int)sizeof folder) return false;
    if (!IsFolder(folder)) return false;
    snprintf(AssetFolder, sizeof AssetFolder, "%s", folder);
    return true;
}

bool ChooseDataFolder(char *folder, size_t size)
{
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    const char *xdg = getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return snprintf(folder, size, "%s/briskvane", xdg) < (int)size;
    const char *home = getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        const struct passwd *user = getpwuid(getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] != '/') return false;
    return snprintf(folder, size, "%s/.local/share/briskvane", home) < (int)size;
}

// Every missing folder along path is made 0700: what is made here holds only the player's own
// files. Answers 0 or the errno of the first failure.
static int MakeFolders(const char *path)
{
    char partial[PATH_MAX];
    if (snprintf(partial, sizeof partial, "%s", path) >= (int)sizeof partial) return ENAMETOOLONG;
    for (char *p = partial + 1;; p++) {
        if (*p != '/' && *p != '\0') continue;
        char kept = *p;
        *p = '\0';
        if (mkdir(partial, 0700) != 0 && errno != EEXIST) return errno;
        if (!IsFolder(partial)) return ENOTDIR;
        if (kept == '\0') return 0;
        *p = kept;
    }
}

// Made, writable and the working folder, or 0 and the reason.
static int SettleInFolder(const char *folder)
{
    int error = MakeFolders(folder);
    if (error != 0) return error;
    if (access(folder, W_OK | X_OK) != 0) return errno;
    if (chdir(folder) != 0) return errno;
    return 0;
}

bool EnterDataFolder(void)
{
    char folder[PATH_MAX];
    if (!ChooseDataFolder(folder, sizeof folder)) {
        fprintf(stderr, "briskvane: nowhere to keep the top score and the log: neither HOME nor "
                        "XDG_DATA_HOME names a folder\n");
        return false;
    }
    int error = SettleInFolder(folder);
    if (error != 0) {
        fprintf(stderr, "briskvane: cannot keep the top score and the log in %s: %s (set "
                        "XDG_DATA_HOME to a folder of your own)\n", folder, strerror(error));
        return false;
    }
    memcpy(DataFolder, folder, sizeof DataFolder);   // both PATH_MAX, folder terminated
    return true;
}

// A file named on the command line means the folder the player typed it in, which the installed
// game leaves for the data folder: a relative name is made absolute first.
static char RecordPathBuffer[PATH_MAX];
static char ReplayPathBuffer[PATH_MAX];

static void KeepPathFromStartFolder(const char **path, char (&buffer)[PATH_MAX])
{
    if (*path == nullptr || (*path)[0] == '/') return;
    char here[PATH_MAX];
    if (getcwd(here, sizeof here) == nullptr) return;
    if (snprintf(buffer, PATH_MAX, "%s/%s", here, *path) >= PATH_MAX) return;
    *path = buffer;
}

bool EnterInstalledLayout(void)
{
    char executable[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", executable, sizeof executable - 1);
    if (length <= 0) return true;
    executable[length] = '\0';
    if (!FindInstalledAssets(executable)) return true;
    KeepPathFromStartFolder(&Options.recordPath, RecordPathBuffer);
    KeepPathFromStartFolder(&Options.replayPath, ReplayPathBuffer);
    return EnterDataFolder();
}

const char *AssetPath(const char *relative)
{
    if (AssetFolder[0] == '\0') return relative;
    static char buffers[ASSET_PATH_BUFFERS][PATH_MAX];
    static int next = 0;
    char *path = buffers[next];
    next = (next + 1) % ASSET_PATH_BUFFERS;
    // A path too long for the system opens nothing rather than a shortened name.
    if (snprintf(path, PATH_MAX, "%s/%s", AssetFolder, relative) >= PATH_MAX) path[0] = '\0';
    return path;
}

// The working folder is the data folder as long as both name the same folder on disk.
static bool StillInDataFolder(void)
{
    struct stat here, there;
    if (stat(".", &here) != 0 || stat(DataFolder, &there) != 0) return false;
    return here.st_dev == there.st_dev && here.st_ino == there.st_ino;
}

void KeepDataFolder(void)
{
    if (DataFolder[0] == '\0' || StillInDataFolder()) return;
    int error = SettleInFolder(DataFolder);
    if (error != 0) {
        LogMessage("The data folder %s is gone and cannot be made again (%s)", DataFolder, strerror(error));
        return;
    }
    OpenLog();   // the old log went with the old folder
    LogMessage("The data folder %s was gone: made it again", DataFolder);
}
