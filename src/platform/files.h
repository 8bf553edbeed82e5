// Files as the program names them. Names are UTF-8, as the system spells file names, so
// that a folder named in any language is found (they are never cp1250 text: that cannot
// hold every character a path may have). They have the Windows form the course data uses:
// relative to the working directory, or with a drive letter ("a:\tfil2.").
// A drive letter is reached through the drive map: VORLEN_DRIVE_A=/media/diskette and so
// on, one variable per letter; a letter with no folder has no files. Backslashes become
// slashes, and a trailing dot of the file name is dropped as Windows drops it. When the
// exact name is missing, a case-insensitive match in the same folder is used, because
// data copied from Windows machines may differ in letter case.
#pragma once

#include "core/tailrepair.h"
#include "platform/seam.h"

#include <QString>
#include <functional>
#include <string>

// Folder that a drive letter is mapped to, or empty when the letter has none.
QString driveFolder(char letter);
// The host path of a program file name; empty when it names an unmapped drive.
QString hostPath(const std::string& name);
// As hostPath, with the case-insensitive fallback applied to the last component.
QString existingHostPath(const std::string& name);
bool fileExists(const std::string& name);

// Reads a whole file, at most maxBytes + 1 bytes so that callers can tell "too long".
// On failure returns false and sets error to the errno value.
bool readFileBytes(const std::string& name, std::string& data, int& error,
                   size_t maxBytes = 16 * 1024 * 1024);

using TailRepairRule = std::function<TailRepair(const std::string& content)>;

// How long a writer waits for another program's append to the same file.
inline constexpr int AppendLockWaitMs = 5000;

// Appends data as one piece, under an exclusive lock on the file held from the read of its
// content through the repair to the end of the append, so that two programs appending to
// one file (the same student on two PCs sharing a folder) never interleave. `repair` sees
// the whole content and says how to mend its end first. Either all of the data reaches
// the disk (flushed and synced) or the file is cut back to the repaired length. The file
// must exist; a lock not had within AppendLockWaitMs fails with EWOULDBLOCK.
bool appendLocked(const std::string& name, const std::string& data, const TailRepairRule& repair,
                  int& error);

// Renames; the result is only reported, never shown.
bool renameFile(const std::string& from, const std::string& to);

// "I/O error %d" with the errno value, as every failed file operation is reported.
QString ioErrorText(int error);
// Shows the I/O error box; detail names the file and what went wrong.
void reportIoError(int error, const QString& detail = {});

// Tests replace the system write to make an append fail part way through.
Seam<long(int fd, const void* data, unsigned long size)>& writeSeam();
