// What the chart library's readers cost for files whose header claims more
// than the file holds: the memory a read takes above the library's base
// (peak working set, and the peak of committed private memory sampled every
// millisecond; each input read in a process of its own), and, for a valid
// grid file, reads per second.
//
// Usage: bench_zelplot3d_data_files [--folder FOLDER]
//        (a worker of its own: --measure KIND PATH)
#include <windows.h>
#include <psapi.h>

#include <atomic>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "zelplot3d/chart/Chart.h"
#include "zelplot3d/device/AreaImage.h"
#include "zelplot3d/zelplot3d.h"

namespace {

constexpr int kRepeats = 5;
constexpr std::chrono::milliseconds kRepeatTime(1000);

const std::string kBlanks(8 << 20, ' ');

std::string Repeated(const std::string& text, int times) {
    std::string all;
    all.reserve(text.size() * size_t(times));
    for (int k = 0; k < times; ++k) all += text;
    return all;
}

void Put16(std::string& b, size_t at, unsigned v) {
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}

void Put32(std::string& b, size_t at, unsigned v) {
    for (int k = 0; k < 4; ++k) b[at + k] = char((v >> (8 * k)) & 0xFF);
}

// An 8-bit run-length bitmap of `side` x `side` pixels in runs of 255; with
// `overflow` its last row holds more than a row's pixels, which refuses the
// file there.
std::string RunLengthBitmap(int side, bool overflow) {
    const std::string run = {'\xFF', '\x01'};
    const std::string row = Repeated(run, side / 255) + char(side % 255) + '\x01' + std::string(2, '\0');
    std::string pixels = Repeated(row, side - 1) + (overflow ? Repeated(run, side / 255 + 2) : row);
    pixels += std::string{'\0', '\x01'};
    std::string b(14 + 40 + 4 * 256, '\0');
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, unsigned(b.size() + pixels.size()));
    Put32(b, 10, unsigned(b.size()));
    Put32(b, 14, 40);
    Put32(b, 18, unsigned(side));
    Put32(b, 22, unsigned(side));
    Put16(b, 26, 1);
    Put16(b, 28, 8);
    Put32(b, 30, BI_RLE8);
    return b + pixels;
}

struct Input {
    const char* name;
    const char* kind;  // "data" or "picture"
    std::string bytes;
};

std::vector<Input> Inputs() {
    const std::string grid1000 = Repeated("1 ", 1000 * 1000 - 1);
    return {
        {"grid header of 1048576 x 1 alone", "data", "GRID 1048576 1 0 0 0 0 0\n"},
        {"grid header of 1048576 x 1, 8 MB of blanks", "data", "GRID 1048576 1 0 0 0 0 0\n" + kBlanks},
        {"grid header of 4194304 x 1, 8 MB of blanks", "data", "GRID 4194304 1 0 0 0 0 0\n" + kBlanks},
        {"grid of 1000 x 1000 without its last value", "data", "GRID 1000 1000 0 0 0 0 0\n" + grid1000},
        {"irregular grid of 1048576 x 1, 8 MB of blanks", "data", "IRGRID 1048576 1 0\n" + kBlanks},
        {"1048576 point series, 8 MB of blanks", "data", "POINT 1048576 0\n" + kBlanks},
        {"a series of 1048576 points, 8 MB of blanks", "data", "POINT 1 0 1048576\n" + kBlanks},
        {"run-length bitmap 4096 x 4096, last row too long", "picture", RunLengthBitmap(4096, true)},
        {"valid: grid of 1000 x 1000", "data", "GRID 1000 1000 0 0 0 0 0\n" + grid1000 + "7\n"},
        {"valid: run-length bitmap 4096 x 4096", "picture", RunLengthBitmap(4096, false)},
    };
}

constexpr double kMegabyte = 1048576.0;

struct WorkingSet {
    double now, peak;  // MB
};

WorkingSet MeasureWorkingSet() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return {counters.WorkingSetSize / kMegabyte, counters.PeakWorkingSetSize / kMegabyte};
}

// The committed private memory of the process ("private bytes"), from its
// address space: Wine's process counters leave it out.
double PrivateBytes() {
    size_t total = 0;
    MEMORY_BASIC_INFORMATION region;
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= at) break;
        at = next;
    }
    return total / kMegabyte;
}

// The highest private bytes while it lives, sampled every millisecond from
// a thread of its own.
class PrivateBytesPeak {
public:
    PrivateBytesPeak() : peak_(PrivateBytes()) {
        thread_ = CreateThread(nullptr, 0, &PrivateBytesPeak::Sample, this, 0, nullptr);
    }
    ~PrivateBytesPeak() { Stop(); }

    // Starts again from now; returns the private bytes now.
    double Restart() {
        const double now = PrivateBytes();
        peak_ = now;
        return now;
    }

    double Stop() {
        if (thread_ != nullptr) {
            stop_ = true;
            WaitForSingleObject(thread_, INFINITE);
            CloseHandle(thread_);
            thread_ = nullptr;
            peak_ = std::max(peak_.load(), PrivateBytes());
        }
        return peak_;
    }

private:
    static DWORD WINAPI Sample(LPVOID self) {
        auto* sampler = static_cast<PrivateBytesPeak*>(self);
        while (!sampler->stop_) {
            sampler->peak_ = std::max(sampler->peak_.load(), PrivateBytes());
            Sleep(1);
        }
        return 0;
    }

    HANDLE thread_ = nullptr;
    std::atomic<bool> stop_{false};
    std::atomic<double> peak_;
};

// Reads the file as its kind; whether it was accepted, and the message.
bool ReadInput(const char* kind, const char* path, std::string* message) {
    if (std::strcmp(kind, "picture") == 0) {
        Zel3dChart* chart = Zel3dCreate();
        Zel3d_SetImageFileName(chart, nullptr, ZEL3D_GRAPH_IMAGE, path);
        const bool accepted = zel3d_load_image_file(chart, &chart->graph.image) != 0;
        Zel3dDestroy(chart);
        return accepted;
    }
    char text[ZEL3D_MESSAGE_SIZE] = "";
    Zel3dData* data = Zel3dMakeDataFromFile(path, text);
    *message = text;
    Zel3dDestroyData(data, 1);
    return data != nullptr;
}

// The worker: the library's base (started, a small data file and a small
// picture read), then the input; prints the growth above the base.
int Measure(const char* kind, const char* path, const char* warmUpData, const char* warmUpPicture) {
    std::string message;
    ReadInput("data", warmUpData, &message);
    ReadInput("picture", warmUpPicture, &message);
    PrivateBytesPeak privatePeak;  // its thread is part of the base
    Sleep(20);
    const WorkingSet base = MeasureWorkingSet();
    const double basePrivate = privatePeak.Restart();
    const bool accepted = ReadInput(kind, path, &message);
    const double peakPrivate = privatePeak.Stop();
    const WorkingSet after = MeasureWorkingSet();
    std::printf("%-9s working set %+7.1f MB  private %+7.1f MB  (base %.1f MB, %.1f MB)  %s\n",
                accepted ? "accepted" : "refused", std::max(after.peak, base.peak) - base.now,
                peakPrivate - basePrivate, base.now, basePrivate, message.c_str());
    std::fflush(stdout);
    return 0;
}

void RunWorker(const std::string& arguments) {
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string command = std::string("\"") + program + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::printf("the worker could not be started\n");
        return;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
}

std::string WriteInput(const std::string& folder, const std::string& name, const std::string& bytes) {
    const std::string path = folder + "\\" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::strcmp(argv[1], "--measure") == 0) return Measure(argv[2], argv[3], argv[4], argv[5]);
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + "bench-data-files";
    if (argc == 3 && std::strcmp(argv[1], "--folder") == 0) folder = argv[2];
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string warmUpData = WriteInput(folder, "small.dat", "GRID 2 3\n1e308\n1 1\n0 0\n1 2 3\n4 5 6\n");
    const std::string warmUpPicture = WriteInput(folder, "small.bmp", RunLengthBitmap(16, false));

    std::printf("bench_zelplot3d_data_files: memory a read takes above the library's base, each input in\n"
                "a process of its own (peak working set, peak private bytes), and the reader's message\n\n");
    int number = 0;
    for (const Input& input : Inputs()) {
        const std::string path = WriteInput(folder, "input" + std::to_string(++number), input.bytes);
        std::printf("%s (%zu bytes)\n  ", input.name, input.bytes.size());
        std::fflush(stdout);
        RunWorker(std::string("--measure ") + input.kind + " \"" + path + "\" \"" + warmUpData + "\" \"" +
                  warmUpPicture + "\"");
        DeleteFileA(path.c_str());
    }

    const std::string valid = WriteInput(folder, "valid.dat", Inputs()[8].bytes);
    const double perSecond = bench::MedianOf(kRepeats, [&] {
        return bench::RunsPerSecond(
            [&] {
                std::string message;
                ReadInput("data", valid.c_str(), &message);
            },
            kRepeatTime);
    });
    std::printf("\nreading the valid 1000 x 1000 grid file: %.2f per second (%.0f ms), median of %d, %s\n",
                perSecond, 1000.0 / perSecond, kRepeats, bench::ClockNote());
    DeleteFileA(valid.c_str());
    DeleteFileA(warmUpData.c_str());
    DeleteFileA(warmUpPicture.c_str());
    RemoveDirectoryA(folder.c_str());
    return 0;
}
