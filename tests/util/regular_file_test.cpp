// The game's own opener of files a player can replace: only regular files (or links to them)
// open, within the caller's size, and nothing waits on a FIFO.
#include "util/util.h"

#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

class RegularFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/briskvane_regular_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
        // A FIFO opened the plain way would hang the test: the alarm fails it instead.
        alarm(20);
    }
    void TearDown() override
    {
        alarm(0);
        std::filesystem::remove_all(dir);
    }
    std::string Path(const char *name) { return dir + "/" + name; }
    void MakeFile(const char *name, off_t size)
    {
        int fd = open(Path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, size), 0);
        close(fd);
    }
    std::string dir;
};

TEST_F(RegularFile, OnlyRegularFilesWithinTheSizeOpen)
{
    MakeFile("small", 10);
    MakeFile("at_limit", 4096);
    MakeFile("past_limit", 4097);
    ASSERT_EQ(symlink(Path("small").c_str(), Path("link").c_str()), 0);
    ASSERT_EQ(symlink(Path("none").c_str(), Path("dangling").c_str()), 0);
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0644), 0);
    ASSERT_EQ(mkdir(Path("folder").c_str(), 0755), 0);
    int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    snprintf(address.sun_path, sizeof address.sun_path, "%s", Path("socket").c_str());
    ASSERT_EQ(bind(sock, (sockaddr *)&address, sizeof address), 0);

    struct Case {
        std::string path;
        const char *mode;
        long long maxBytes;
        int found;
    };
    const Case cases[] = {
        { Path("small"), "rb", 4096, FILE_OPENED },
        { Path("at_limit"), "rb", 4096, FILE_OPENED },
        { Path("past_limit"), "rb", 4096, FILE_TOO_LARGE },
        { Path("past_limit"), "rb", -1, FILE_OPENED },
        { Path("link"), "rb", 4096, FILE_OPENED },
        { Path("dangling"), "rb", 4096, FILE_OPEN_FAILED },
        { Path("none"), "rb", 4096, FILE_OPEN_FAILED },
        { Path("fifo"), "rb", 4096, FILE_NOT_REGULAR },
        { Path("fifo"), "a+", -1, FILE_NOT_REGULAR },
        { Path("folder"), "rb", 4096, FILE_NOT_REGULAR },
        { Path("socket"), "rb", 4096, FILE_OPEN_FAILED },   // a socket does not open at all
        { "/dev/zero", "rb", 4096, FILE_NOT_REGULAR },
        { "/dev/null", "a+", -1, FILE_NOT_REGULAR },
        { Path("past_limit"), "a+", 4096, FILE_OPENED },    // appending takes any size
        { Path("created"), "a+", -1, FILE_OPENED },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path + " " + c.mode);
        FILE *file = (FILE *)1;
        int found = OpenRegularFile(c.path.c_str(), c.mode, c.maxBytes, &file);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(file != nullptr, c.found == FILE_OPENED);
        if (found == FILE_OPEN_FAILED) {
            EXPECT_NE(errno, 0);
        }
        if (file) fclose(file);
    }
    close(sock);

    errno = ENOENT;
    EXPECT_STREQ(FileRefusalText(FILE_OPEN_FAILED), strerror(ENOENT));
    EXPECT_STREQ(FileRefusalText(FILE_NOT_REGULAR), "not a regular file");
}

// Appending goes to the end of what is there, and a new file is made when none is.
TEST_F(RegularFile, AppendKeepsWhatIsThere)
{
    for (const char *text : { "one\n", "two\n" }) {
        FILE *file = nullptr;
        ASSERT_EQ(OpenRegularFile(Path("log").c_str(), "a+", -1, &file), FILE_OPENED);
        fputs(text, file);
        fclose(file);
    }
    FILE *file = nullptr;
    ASSERT_EQ(OpenRegularFile(Path("log").c_str(), "rb", -1, &file), FILE_OPENED);
    char text[16] = {};
    EXPECT_EQ(fread(text, 1, sizeof text - 1, file), 8u);
    fclose(file);
    EXPECT_STREQ(text, "one\ntwo\n");
}

}  // namespace
