// player_files.cpp — where the player's files live: the top score "user.dat" and the log
// "__LOG.txt", and the folder the player started the program in.
//
// Decided once at start-up and named by absolute path from then on: the program never changes its
// working folder, so no file depends on where some other part of it happens to stand. Run from a
// folder that holds the assets (build/run), the files lie in that folder, as they always have.
// Installed, they lie in the player's data folder, $XDG_DATA_HOME/briskvane (by default
// ~/.local/share/briskvane), so that they survive upgrades and never land in whatever folder the
// player started the game from. Only the modes that keep the player's files make that folder
// (0700, on first start): play and --record. A replay keeps its top score in memory and writes no
// log, so it never makes it.

#include "shell/shell.h"

#include <errno.h>
#include <limits.h>
#include <pwd.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static char StartFolder[PATH_MAX];   // absolute; "": names stay relative to the working folder
static char DataFolder[PATH_MAX];    // absolute; "": names stay relative to the working folder
static bool InstalledData;           // the data folder is the player's, made by the game
static bool NoDataFolder;            // installed, but neither HOME nor XDG_DATA_HOME names one

// FolderPath answers from a few rotating buffers, as TextFormat does, so that a caller may hold
// one path while it asks for the next.
static const int FOLDER_PATH_BUFFERS = 4;

const char *FolderPath(const char *folder, const char *name)
{
    if (folder[0] == '\0') return name;
    static char buffers[FOLDER_PATH_BUFFERS][PATH_MAX];
    static int next = 0;
    char *path = buffers[next];
    next = (next + 1) % FOLDER_PATH_BUFFERS;
    // A path too long for the system opens nothing rather than a shortened name.
    const char *slash = folder[strlen(folder) - 1] == '/' ? "" : "/";   // the root is "/"
    if (snprintf(path, PATH_MAX, "%s%s%s", folder, slash, name) >= PATH_MAX) path[0] = '\0';
    return path;
}

const char *PlayerFilePath(const char *name) { return FolderPath(DataFolder, name); }

void OpenLog(void) { OpenLogAt(PlayerFilePath("__LOG.txt")); }

const char *StartFolderPath(const char *name)
{
    return name[0] == '/' ? name : FolderPath(StartFolder, name);
}

void ResetPlayerFiles(void)
{
    StartFolder[0] = '\0';
    DataFolder[0] = '\0';
    InstalledData = false;
    NoDataFolder = false;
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

// A start folder that cannot be named (deleted, or too deep) leaves relative names, which still
// reach it as long as nothing changes the working folder.
void SettlePlayerFiles(bool installed)
{
    ResetPlayerFiles();
    if (getcwd(StartFolder, sizeof StartFolder) == nullptr) StartFolder[0] = '\0';
    if (!installed) {
        memcpy(DataFolder, StartFolder, sizeof DataFolder);   // both PATH_MAX, terminated
        return;
    }
    InstalledData = true;
    NoDataFolder = !ChooseDataFolder(DataFolder, sizeof DataFolder);
    if (NoDataFolder) DataFolder[0] = '\0';
}

bool UsePlayerFolder(const char *folder)
{
    ResetPlayerFiles();
    if (getcwd(StartFolder, sizeof StartFolder) == nullptr) StartFolder[0] = '\0';
    const char *path = StartFolderPath(folder);
    if (path[0] == '\0' || strlen(path) >= sizeof DataFolder) return false;
    memmove(DataFolder, path, strlen(path) + 1);
    return true;
}

// Every missing folder along path is made 0700: what is made here holds only the player's own
// files. Then the folder must be writable. Answers 0 or the errno of the first failure.
static int MakeWritableFolder(const char *path)
{
    char partial[PATH_MAX];
    if (snprintf(partial, sizeof partial, "%s", path) >= (int)sizeof partial) return ENAMETOOLONG;
    for (char *p = partial + 1;; p++) {
        if (*p != '/' && *p != '\0') continue;
        char kept = *p;
        *p = '\0';
        if (mkdir(partial, 0700) != 0 && errno != EEXIST) return errno;
        if (!IsFolder(partial)) return ENOTDIR;
        if (kept == '\0') break;
        *p = kept;
    }
    return access(path, W_OK | X_OK) == 0 ? 0 : errno;
}

bool MakeDataFolder(void)
{
    if (!InstalledData) return true;
    if (NoDataFolder) {
        fprintf(stderr, "briskvane: nowhere to keep the top score and the log: neither HOME nor "
                        "XDG_DATA_HOME names a folder\n");
        return false;
    }
    int error = MakeWritableFolder(DataFolder);
    if (error != 0) {
        fprintf(stderr, "briskvane: cannot keep the top score and the log in %s: %s (set "
                        "XDG_DATA_HOME to a folder of your own)\n", DataFolder, strerror(error));
        return false;
    }
    return true;
}

void KeepDataFolder(void)
{
    if (!InstalledData || NoDataFolder || IsFolder(DataFolder)) return;
    int error = MakeWritableFolder(DataFolder);
    if (error != 0) {
        LogMessage("The data folder %s is gone and cannot be made again (%s)", DataFolder, strerror(error));
        return;
    }
    OpenLog();   // the old log went with the old folder
    LogMessage("The data folder %s was gone: made it again", DataFolder);
}
