// One reader under test: the good files its program's writers make, one read
// of a possibly damaged file, and what the read may tell the user.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

struct ReadOutcome {
    bool accepted = false;
    // A refused read left the document (or component, or chart) different
    // from what it was before: saved before and after, the files differ, or
    // its modified flag was set.
    bool changed = false;
    // What the read told the user besides its boxes (the chart library's
    // message), in order. The harness adds the boxes it answered.
    std::vector<std::string> told;
};

class FuzzReader {
public:
    virtual ~FuzzReader() = default;
    // The file name extension of the reader's files (".tvn").
    virtual const char* Extension() const = 0;
    // Good files, made by the program's own writers in `folder`.
    virtual std::vector<std::string> MakeSeeds(const std::string& folder) = 0;
    // Reads the file at `path`; `folder` is the reader's scratch folder.
    virtual ReadOutcome Read(const std::string& path, const std::string& folder) = 0;

    // A refused read tells its cause once: one text of which this is true.
    virtual bool NamesCause(const std::string& told) const = 0;
    // False for a reader that refuses without a word (a chart's picture:
    // the area is drawn without it).
    virtual bool TellsRefusals() const { return true; }
    // A text that an accepted read may tell (a notice that follows it).
    virtual bool MayTellWhenAccepted(const std::string&) const { return false; }
};

// A reader of a program's own files: a refused read shows one of the
// program's error boxes, for one of the codes the reader refuses with.
class ProgramFileReader : public FuzzReader {
public:
    bool NamesCause(const std::string& told) const override;
    bool MayTellWhenAccepted(const std::string& told) const override;

protected:
    // The boxes that `show` (the program's error box) puts up for `codes`:
    // those that name a cause, and those an accepted read may show.
    void SetCauses(void (*show)(unsigned short), std::initializer_list<unsigned short> codes);
    void SetAcceptedNotices(void (*show)(unsigned short), std::initializer_list<unsigned short> codes);

private:
    std::vector<std::string> causes_;
    std::vector<std::string> notices_;
};

struct ReaderEntry {
    const char* name;
    std::function<std::unique_ptr<FuzzReader>()> make;
};

// Whole-file helpers for the readers.
std::string ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::string& bytes);

// The program's entry point: the supervisor (which starts workers of this
// same program and sums up what they report) or, with --worker, a worker.
int FuzzMain(int argc, char** argv, const std::vector<ReaderEntry>& readers);
