// bench_replay — the headless replay of a long recording, as briskvane-replay runs it.
//
// Runs briskvane-replay on the recording three times and prints, from the median run, the
// frames per second and the ratio to the recorded run's own length (the sum of its frame
// times), both by the wall clock and by the CPU time the replay used: on a busy machine the
// wall clock also counts the time other programs had the processor.
//
// Usage, from the build folder: bench_replay [RECORDING [REPLAY_PROGRAM [ASSETS]]]
// (defaults: ../tests/recordings/long.bvr, ./briskvane-replay, run). A REPLAY_PROGRAM ending in
// ".js" is the web build's checker and runs under node (bench/web_figures.sh compares the two).

#include "bench_timing.h"

#include "shell/recording.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// The recorded run's length: every poll's frame time, and the poll count.
static bool MeasureRecording(const char *path, double *seconds, unsigned *polls)
{
    char error[200];
    size_t size = 0;
    unsigned char *bytes = ReadRecordingFile(path, &size, error, sizeof error);
    static RecordingReader r;
    if (bytes == nullptr || !OpenRecordingReader(&r, bytes, size)) {
        fprintf(stderr, "bench_replay: %s\n", bytes ? r.error : error);
        free(bytes);
        return false;
    }
    *seconds = 0.0;
    int result;
    while ((result = ReadNextRecord(&r)) == READ_POLL || result == READ_CHECK) {
        if (result == READ_POLL) *seconds += r.poll.frameTime;
    }
    *polls = r.polls;
    free(bytes);
    if (result == READ_BAD) fprintf(stderr, "bench_replay: %s: %s\n", path, r.error);
    return result != READ_BAD;
}

// One replay in a child process: wall seconds and the child's CPU seconds; false if it failed.
static bool TimeOneReplay(const char *program, const char *recording, const char *assets, double *wall, double *cpu)
{
    struct rusage before, after;
    getrusage(RUSAGE_CHILDREN, &before);
    double start = ClockSeconds(CLOCK_MONOTONIC);
    pid_t pid = fork();
    if (pid == 0) {
        size_t length = strlen(program);
        if (length > 3 && strcmp(program + length - 3, ".js") == 0) {
            execlp("node", "node", program, "--quiet", "--assets", assets, recording, (char *)nullptr);
        } else {
            execl(program, program, "--quiet", "--assets", assets, recording, (char *)nullptr);
        }
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    *wall = ClockSeconds(CLOCK_MONOTONIC) - start;
    getrusage(RUSAGE_CHILDREN, &after);
    auto seconds = [](const timeval &t) { return (double)t.tv_sec + (double)t.tv_usec * 1e-6; };
    *cpu = seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_stime);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int main(int argc, char **argv)
{
    const char *recording = argc > 1 ? argv[1] : "../tests/recordings/long.bvr";
    const char *program = argc > 2 ? argv[2] : "./briskvane-replay";
    const char *assets = argc > 3 ? argv[3] : "run";
    double recorded = 0.0;
    unsigned polls = 0;
    if (!MeasureRecording(recording, &recorded, &polls)) return 1;

    std::vector<double> walls, cpus;
    for (int i = 0; i < 3; i++) {
        double wall, cpu;
        if (!TimeOneReplay(program, recording, assets, &wall, &cpu)) {
            fprintf(stderr, "bench_replay: %s did not replay %s cleanly\n", program, recording);
            return 1;
        }
        walls.push_back(wall);
        cpus.push_back(cpu);
    }
    double wall = Median(walls), cpu = Median(cpus);
    printf("recording: %s, %u frames, %.1f s of play\n", recording, polls, recorded);
    printf("headless replay, median of 3: %.2f s wall, %.2f s CPU\n", wall, cpu);
    printf("  by the wall clock: %.0f frames/s, %.1f x real time\n", polls / wall, recorded / wall);
    printf("  by CPU time:       %.0f frames/s, %.1f x real time\n", polls / cpu, recorded / cpu);
    printf("  CPU per frame:     %.1f us\n", 1e6 * cpu / polls);
    return 0;
}
