/*
 * Opens a text file, hands it to the caller's reader and closes it, folding an open failure, a
 * thrown ErrCodeException code and a close failure into one error number. Only ReadFileIntoCopy
 * passes a nonzero number to errors.show.
 */
#include "common/FileReadIntoCopy.h"

#include <memory>

#include "common/ErrCodeException.h"

namespace {

struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};

}  // namespace

unsigned short ReadFileIntoCopySilently(const char* path, const FileReadErrors& errors,
                                        const std::function<void(FILE*)>& readIntoCopy) {
    std::unique_ptr<FILE, FileCloser> file(fopen(path, "rt"));
    if (file == nullptr) return errors.open;
    unsigned short failure = 0;
    try {
        readIntoCopy(file.get());
    } catch (const ErrCodeException& error) {
        failure = error.Code();
    }
    // release() takes the handle from the unique_ptr so it is closed only once and the result of
    // that close can be tested. A close error counts only when nothing failed before it, so the
    // first error is the one reported.
    if (fclose(file.release()) != 0 && failure == 0) failure = errors.close;
    return failure;
}

bool ReadFileIntoCopy(const char* path, const FileReadErrors& errors,
                      const std::function<void(FILE*)>& readIntoCopy) {
    const unsigned short failure = ReadFileIntoCopySilently(path, errors, readIntoCopy);
    if (failure != 0) errors.show(failure);
    return failure == 0;
}
