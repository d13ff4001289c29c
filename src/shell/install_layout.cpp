// install_layout.cpp — where the game's assets are read from.
//
// Run from a folder that holds gfx/, shaders/ and sfx/ (build/run), the game reads them there, as
// named, and nothing here changes that. An installed game is told apart by its assets in
// share/briskvane under the prefix its own executable lives in (PREFIX/games/briskvane or
// PREFIX/bin/briskvane, found through /proc/self/exe), so that an installation moved or unpacked
// under another prefix still works; it opens every asset from there through AssetPath. The
// headless replay checker looks in the same places, and in the run folder of the build it was
// built in, and says so when none holds the assets.

#include "shell/shell.h"

#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static char AssetFolder[PATH_MAX];   // absolute; "" opens assets as named, in the working folder

bool IsFolder(const char *path)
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
    ResetPlayerFiles();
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

// The running program's own path, or false.
static bool FindExecutable(char (&executable)[PATH_MAX])
{
    ssize_t length = readlink("/proc/self/exe", executable, sizeof executable - 1);
    if (length <= 0) return false;
    executable[length] = '\0';
    return true;
}

bool UseInstalledAssets(void)
{
    char executable[PATH_MAX];
    return FindExecutable(executable) && FindInstalledAssets(executable);
}

static const char *const AssetFolderNames[] = { "gfx", "shaders", "sfx" };

bool HoldsAssets(const char *folder)
{
    for (const char *name : AssetFolderNames) {
        char path[PATH_MAX];
        if (snprintf(path, sizeof path, "%s/%s", folder, name) >= (int)sizeof path || !IsFolder(path)) return false;
    }
    return true;
}

// The build lays its programs out beside run/, the folder that holds its copy of the assets.
static bool FindBuildRunFolder(const char *executable)
{
    char folder[PATH_MAX];
    if (snprintf(folder, sizeof folder, "%s", executable) >= (int)sizeof folder) return false;
    CutLastComponent(folder);
    if (strlen(folder) + sizeof "/run" > sizeof folder) return false;
    strcat(folder, "/run");
    if (!HoldsAssets(folder)) return false;
    memcpy(AssetFolder, folder, sizeof AssetFolder);
    return true;
}

bool UseAssetFolder(const char *folder)
{
    if (!HoldsAssets(folder)) return false;
    if (folder[0] == '/') return snprintf(AssetFolder, sizeof AssetFolder, "%s", folder) < (int)sizeof AssetFolder;
    char here[PATH_MAX];
    if (getcwd(here, sizeof here) == nullptr) return false;
    return snprintf(AssetFolder, sizeof AssetFolder, "%s/%s", here, folder) < (int)sizeof AssetFolder;
}

bool FindCheckerAssets(void)
{
    if (HoldsAssets(".")) return true;
    char executable[PATH_MAX];
    if (!FindExecutable(executable)) return false;
    return FindInstalledAssets(executable) || FindBuildRunFolder(executable);
}

const char *AssetPath(const char *relative) { return FolderPath(AssetFolder, relative); }
