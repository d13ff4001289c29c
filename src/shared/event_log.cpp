// event_log.cpp — the game's plain-text log "__LOG.txt", echoed to standard output.
//
// The formatter is the game's own and knows only %d, %f, %s and %% (either case): it writes
// character by character and flushes each message, since it serves only rare notices. A log that
// could not be opened silences everything, the console echo included.

#include "shared/event_log.h"

#include "util/util.h"

#include <stdarg.h>

FILE *LogFile = nullptr;

void OpenLogAt(const char *path)
{
    CloseLog();
    // A FIFO or a device under the log's name would block the game once its buffer filled.
    OpenRegularFile(path, "a+", -1, &LogFile);
}

void CloseLog(void)
{
    if (LogFile == nullptr) return;
    fclose(LogFile);
    LogFile = nullptr;
}

static void LogChar(char c)
{
    fputc(c, LogFile);
    printf("%c", c);
}

// No gamepad gives a null name; it is written as the C library writes a null string.
static void LogString(const char *s)
{
    if (s == nullptr) s = "(null)";
    fputs(s, LogFile);
    fputs(s, stdout);
}

void LogMessage(const char *format, ...)
{
    if (LogFile == nullptr) return;
    va_list args;
    va_start(args, format);
    for (const char *p = format; *p != '\0'; p++) {
        if (*p != '%') {
            LogChar(*p);
            continue;
        }
        char c = p[1];
        if (c == '%') {
            LogChar('%');
        } else if (c == 'd' || c == 'D') {
            int value = va_arg(args, int);
            fprintf(LogFile, "%d", value);
            printf("%d", value);
        } else if (c == 'f' || c == 'F') {
            double value = va_arg(args, double);
            fprintf(LogFile, "%f", value);
            printf("%f", value);
        } else if (c == 's' || c == 'S') {
            LogString(va_arg(args, const char *));
        } else if (c == '\0') {
            break;  // a lone "%" ends the message
        }
        p++;  // any other conversion is dropped with its "%", consuming no argument
    }
    va_end(args);
    fputc('\n', LogFile);
    fflush(LogFile);
    printf("\n");
}
