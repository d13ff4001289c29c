// event_log.h — the game's plain-text log "__LOG.txt", echoed to standard output.
//
// Its own header so that any area can log without depending on the rest of the shell.
#ifndef EVENT_LOG_H
#define EVENT_LOG_H

#include <stdio.h>

extern FILE *LogFile;            // "__LOG.txt" opened for appending, null: the log is silent

// Opens "__LOG.txt" in the player's data folder (PlayerFilePath) for appending; called once by start-up before any asset is loaded. A log
// already open is closed first.
void OpenLog(void);

// One line to the log and standard output, flushed. Understands %d, %f, %s and %%; any other
// conversion is dropped without consuming an argument. The compiler checks the arguments
// against the format as it would for printf.
void LogMessage(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Closes the log if it is open; called by ShutDown only.
void CloseLog(void);

#endif // EVENT_LOG_H
