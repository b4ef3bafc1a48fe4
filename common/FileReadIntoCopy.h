// Reads a file into a copy of what it is for, so that a damaged file leaves
// the original as it was: the caller makes the copy, this reads into it and
// shows the file error by number, and the caller takes the copy only when
// the whole file was read and closed.
#pragma once

#include <cstdio>
#include <functional>

#include "common/ErrCodeException.h"

// Opens `path` as text, runs `readIntoCopy` on it and closes it; the file is
// closed on every path, also when `readIntoCopy` throws something other than
// an error code (which passes on). True when all went well; otherwise the
// error (`errors.open`, the code thrown as ErrCodeException, or
// `errors.close`) has been shown and the copy must be dropped.
bool ReadFileIntoCopy(const char* path, const FileReadErrors& errors,
                      const std::function<void(FILE*)>& readIntoCopy);
// The same read without showing anything (`errors.show` is not called): 0
// when all went well, else the error code, for a caller that reports a
// failed read in its own words.
unsigned short ReadFileIntoCopySilently(const char* path, const FileReadErrors& errors,
                                        const std::function<void(FILE*)>& readIntoCopy);
