// termination.cpp — ending the game on SIGTERM, SIGINT and SIGHUP, whatever it is doing.
//
// The handler only notes the request. RunFrame sees it at the next frame and ends the program as
// the close button does (status 0; the exit handler closes the log and the window). Start-up
// (the sound bank's render) and a frame stuck inside the GL driver reach no frame for a while,
// so the handler also wakes a watchdog thread, which ends the process itself with status 0 when
// the main thread has not done so within TERMINATION_GRACE_SECONDS. The log is flushed after
// every line, so all it lacks then is a line being written at that instant; a top-score save
// under way is let finish first (it takes milliseconds), and as the save renames a finished file
// over the old one, "user.dat" is the old file or the new one, never a torn one.
//
// A standard output that nobody reads any more (a closed pipe) must not end the game either:
// SIGPIPE is ignored, and a log echo that cannot be written is dropped.

#include "shell/shell.h"

#include <atomic>
#include <errno.h>
#include <semaphore.h>
#include <signal.h>
#include <string.h>
#include <thread>
#include <time.h>
#include <unistd.h>

volatile sig_atomic_t TerminationRequested = 0;

// How long the main thread has to end the program after a request, and how much longer a
// top-score save under way may take.
static const int TERMINATION_GRACE_SECONDS = 1;
static const int SAVE_GRACE_MILLISECONDS = 1000;

static sem_t WatchdogWake;   // posted by the handler: sem_post is safe in a signal handler
static std::atomic<int> TerminationHolds{ 0 };

static void OnTerminationSignal(int)
{
    int savedErrno = errno;
    if (!TerminationRequested) {
        TerminationRequested = 1;
        sem_post(&WatchdogWake);
    }
    errno = savedErrno;
}

static void SleepMilliseconds(long milliseconds)
{
    struct timespec wait = { milliseconds / 1000, (milliseconds % 1000) * 1000000L };
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {}
}

static void RunWatchdog(void)
{
    while (sem_wait(&WatchdogWake) != 0) {}   // EINTR: a signal came in, wait on
    SleepMilliseconds(TERMINATION_GRACE_SECONDS * 1000L);
    for (int waited = 0; TerminationHolds.load() > 0 && waited < SAVE_GRACE_MILLISECONDS; waited += 10) {
        SleepMilliseconds(10);
    }
    _exit(0);
}

void InstallTerminationHandlers(void)
{
    signal(SIGPIPE, SIG_IGN);
    if (sem_init(&WatchdogWake, 0, 0) != 0) return;
    std::thread(RunWatchdog).detach();
    // Installed before the window opens, so that SDL, which takes over only signals left at
    // their defaults, leaves these to the game.
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : { SIGTERM, SIGINT, SIGHUP }) sigaction(signalNumber, &action, nullptr);
}

void HoldTermination(void) { TerminationHolds.fetch_add(1); }

void ReleaseTermination(void) { TerminationHolds.fetch_sub(1); }

void ExitIfTerminationRequested(void)
{
    if (TerminationRequested) exit(0);
}
