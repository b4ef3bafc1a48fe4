// The exception that file readers and writers throw: one of the program's
// 16-bit error codes, caught once by the file operation that shows it.
#pragma once

class ErrCodeException {
public:
    explicit ErrCodeException(unsigned short code) : code_(code) {}
    unsigned short Code() const { return code_; }

private:
    unsigned short code_;
};

// Throws the program's file error `code`, for the file operation's catch.
[[noreturn]] inline void ThrowFileCode(unsigned short code) { throw ErrCodeException(code); }

// The program's numbered file errors that a safe write reports.
struct SafeWriteCodes {
    unsigned short open;   // the new file cannot be made
    unsigned short write;  // a write failed or the old file cannot be replaced
    unsigned short close;  // the close failed
};

// The program's numbered errors of a file read, and its error box.
struct FileReadErrors {
    unsigned short open;   // the file cannot be opened
    unsigned short close;  // the close failed
    void (*show)(unsigned short code);
};
