// event_log.h — the game's plain-text log "__LOG.txt", echoed to standard output.
//
// Its own header so that any area can log without depending on the shell, which alone decides
// where the log lives.
#ifndef EVENT_LOG_H
#define EVENT_LOG_H

#include <stdio.h>

extern FILE *LogFile;            // "__LOG.txt" opened for appending, null: the log is silent

// Opens the log file at path for appending (the shell's OpenLog names the player's "__LOG.txt").
// A log already open is closed first; a path that cannot be opened leaves the log silent.
void OpenLogAt(const char *path);

// One line to the log and standard output, flushed. Understands %d, %f, %s and %%; any other
// conversion is dropped without consuming an argument. The compiler checks the arguments
// against the format as it would for printf.
void LogMessage(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Closes the log if it is open; called by ShutDown only.
void CloseLog(void);

#endif // EVENT_LOG_H
