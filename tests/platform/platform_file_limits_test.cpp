// Files a player can replace, as the layer's loaders open them: only regular files, none of
// them waited on, each kind within its size limit (files/file_limits.h), and all pictures
// together within one budget of texture pixels. Each limit is tried at its edge: a file at the
// limit is read, one byte (or pixel) more is refused whole with a warning naming the limit.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform_hooks.h"
#include "raylib.h"
#include "files/file_limits.h"

namespace {

class PlatformFileLimits : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/briskvane_limits_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
        alarm(60);   // a loader that waits on a FIFO fails the test instead of hanging it
    }
    void TearDown() override
    {
        alarm(0);
        std::filesystem::remove_all(dir);
    }
    std::string Path(const std::string &name) { return dir + "/" + name; }
    // A file of the given size: the bytes given, then zeros (sparse, so large ones cost nothing).
    std::string MakeFile(const std::string &name, long long size, const std::string &head = "")
    {
        std::string path = Path(name);
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(write(fd, head.data(), head.size()), (ssize_t)head.size());
        EXPECT_EQ(ftruncate(fd, (off_t)size), 0);
        close(fd);
        return path;
    }
    std::string dir;
};

std::string LimitWarning(long long limit) { return "(at most " + std::to_string(limit) + ")"; }

// Every loader given something that is not a regular file returns at once with its fallback.
TEST_F(PlatformFileLimits, NothingButRegularFilesIsRead)
{
    InitWindow(64, 64, "file limits");
    std::string fifo = Path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    std::filesystem::create_directory(Path("folder"));
    for (const std::string &path : { fifo, Path("folder"), std::string("/dev/zero") }) {
        SCOPED_TRACE(path);
        const char *name = path.c_str();
        testing::internal::CaptureStderr();
        unsigned int size = 1;
        EXPECT_EQ(LoadFileData(name, &size), nullptr);
        EXPECT_EQ(size, 0u);
        EXPECT_EQ(LoadImage(name).data, nullptr);
        EXPECT_EQ(LoadTexture(name).id, 0u);
        EXPECT_EQ(LoadFont(name).texture.id, GetFontDefault().texture.id);
        EXPECT_EQ(LoadWave(name).data, nullptr);
        Shader shader = LoadShader(nullptr, name);
        EXPECT_EQ(shader.id, LoadShader(nullptr, nullptr).id);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("Not a regular file"), std::string::npos) << log;
    }
    CloseWindow();
}

// A file at its kind's size limit is read (and then found not to be a picture, shader or
// sound, since it is zeros); one byte more is refused before a byte is read.
TEST_F(PlatformFileLimits, EachKindIsReadUpToItsSizeLimit)
{
    InitWindow(64, 64, "file limits");
    struct Case {
        const char *kind;
        long long limit;
        bool (*load)(const char *path);
    };
    const Case cases[] = {
        { "picture", PICTURE_FILE_MAX_BYTES, [](const char *p) { return LoadImage(p).data != nullptr; } },
        { "shader", SHADER_FILE_MAX_BYTES,
          [](const char *p) { return LoadShader(nullptr, p).id != LoadShader(nullptr, nullptr).id; } },
        { "sound", WAV_FILE_MAX_BYTES, [](const char *p) { return LoadWave(p).data != nullptr; } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        std::string at = MakeFile(std::string(c.kind) + "_at", c.limit);
        std::string past = MakeFile(std::string(c.kind) + "_past", c.limit + 1);
        testing::internal::CaptureStderr();
        c.load(at.c_str());
        std::string atLog = testing::internal::GetCapturedStderr();
        EXPECT_EQ(atLog.find(LimitWarning(c.limit)), std::string::npos) << atLog;
        EXPECT_EQ(atLog.find("FILEIO"), std::string::npos) << atLog;

        testing::internal::CaptureStderr();
        EXPECT_FALSE(c.load(past.c_str()));
        std::string pastLog = testing::internal::GetCapturedStderr();
        EXPECT_NE(pastLog.find("[" + past + "] Failed to read file: size " + std::to_string(c.limit + 1) +
                               " bytes " + LimitWarning(c.limit)),
                  std::string::npos)
            << pastLog;
    }
    CloseWindow();
}

// A shader source just at the limit still compiles: the limit takes the game's sources whole.
TEST_F(PlatformFileLimits, ShaderSourceAtTheLimitCompiles)
{
    InitWindow(64, 64, "file limits");
    std::string source = "#version 330\nvoid main() {}\n";
    source += "//" + std::string(SHADER_FILE_MAX_BYTES - source.size() - 3, 'x') + "\n";
    std::string path = MakeFile("whole.fs", (long long)source.size(), source);
    ASSERT_EQ((long long)source.size(), SHADER_FILE_MAX_BYTES);
    Shader shader = LoadShader(nullptr, path.c_str());
    EXPECT_NE(shader.id, LoadShader(nullptr, nullptr).id);
    UnloadShader(shader);
    CloseWindow();
}

// Textures from pictures share one budget: up to it they load, past it the next is refused
// with a warning (a picture file from its header, before it is decoded), and an unloaded
// texture gives its pixels back. Closing the window forgets them all. The default font's small texture counts too, so of four textures of a quarter of
// the budget each the fourth is refused.
TEST_F(PlatformFileLimits, AllPicturesShareOneBudgetOfPixels)
{
    InitWindow(64, 64, "file limits");
    Image quarter = GenImageColor(2048, (int)(PICTURES_TOTAL_MAX_PIXELS / 4 / 2048), RED);
    ASSERT_EQ((long long)quarter.width * quarter.height * 4, PICTURES_TOTAL_MAX_PIXELS);
    Texture2D loaded[3];
    for (Texture2D &texture : loaded) {
        texture = LoadTextureFromImage(quarter);
        ASSERT_NE(texture.id, 0u);
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadTextureFromImage(quarter).id, 0u);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("budget of " + std::to_string(PICTURES_TOTAL_MAX_PIXELS) + " pixels"), std::string::npos)
        << log;

    // A picture file that would pass the budget is refused from its header; a small one fits.
    std::string big = Path("big.png"), small = Path("small.png");
    ASSERT_TRUE(ExportImage(quarter, big.c_str()));
    Image tiny = GenImageColor(4, 4, RED);
    ASSERT_TRUE(ExportImage(tiny, small.c_str()));
    UnloadImage(tiny);
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadTexture(big.c_str()).id, 0u);
    log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("too large"), std::string::npos) << log;
    EXPECT_NE(log.find("left of the budget of " + std::to_string(PICTURES_TOTAL_MAX_PIXELS)), std::string::npos)
        << log;
    Texture2D fits = LoadTexture(small.c_str());
    EXPECT_NE(fits.id, 0u);
    UnloadTexture(fits);

    UnloadTexture(loaded[2]);
    loaded[2] = LoadTexture(big.c_str());
    EXPECT_NE(loaded[2].id, 0u);
    CloseWindow();

    InitWindow(64, 64, "file limits");
    for (Texture2D &texture : loaded) {
        texture = LoadTextureFromImage(quarter);
        EXPECT_NE(texture.id, 0u);
    }
    UnloadImage(quarter);
    CloseWindow();
}

}  // namespace
