#include "data/DataFile.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/TextFiles.h"
#include "kernel/Helpers.h"
#include "kernel/ExportGuard.h"

namespace {

constexpr int kMaxNumberLength = 99;
constexpr int kMaxKeywordLength = 99;
constexpr int kPrecision = 14;

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// White-space separated tokens with comment lines. A '!' or '#' starts a
// comment only while no blank has been skipped since the last newline that
// the skipping itself consumed. The file (in text mode) is read a block at a
// time.
class DataTokenizer {
public:
    explicit DataTokenizer(FILE* file) : file_(file) {}

    // Back to the start of the file, for the second pass.
    void Restart() {
        rewind(file_);
        at_ = filled_ = 0;
        indent_ = 0;
    }

    // A word up to the next white space; false at the end of the file.
    bool Keyword(std::string& word) {
        Skip();
        bool ended_by_space = false;
        if (!ReadToken(&ended_by_space)) return false;
        word.assign(token_, std::min(length_, size_t(kMaxKeywordLength)));
        return true;
    }

    // A number that the whole token spells, followed by white space.
    bool Number(double& value) {
        Skip();
        bool ended_by_space = false;
        if (!ReadToken(&ended_by_space) || !ended_by_space || length_ > kMaxNumberLength) return false;
        char* end = nullptr;
        value = strtod(token_, &end);
        return *end == '\0';
    }

    // A count: a number truncated toward zero. One that no int holds (1e10,
    // inf, nan) is no count at all.
    bool Count(int& count) {
        double value;
        if (!Number(value) || !(value > double(INT_MIN) - 1.0 && value < double(INT_MAX) + 1.0))
            return false;
        count = int(value);
        return true;
    }

private:
    int Get() {
        if (at_ == filled_) {
            at_ = 0;
            filled_ = fread(block_, 1, sizeof block_, file_);
            if (filled_ == 0) return EOF;
        }
        return static_cast<unsigned char>(block_[at_++]);
    }
    // Puts back the character the last Get gave.
    void Unget() { --at_; }

    void Skip() {
        for (;;) {
            int c = Get();
            if (c == EOF) return;
            if (c == ' ' || c == '\t') {
                ++indent_;
            } else if (c == '\n') {
                indent_ = 0;
            } else if ((c == '!' || c == '#') && indent_ == 0) {
                while ((c = Get()) != EOF && c != '\n') {
                }
            } else if (!IsSpace(c)) {
                Unget();
                return;
            }
        }
    }

    // Reads up to white space into `token_` and consumes the one white-space
    // character that ends the token (without counting it). A token longer
    // than any number or keyword is kept only as far as it shows that.
    bool ReadToken(bool* ended_by_space) {
        length_ = 0;
        int c;
        while ((c = Get()) != EOF && !IsSpace(c)) {
            if (length_ <= size_t(kMaxNumberLength)) token_[length_++] = char(c);
        }
        token_[length_] = '\0';
        *ended_by_space = c != EOF;
        return length_ > 0;
    }

    FILE* file_;
    char token_[kMaxNumberLength + 2];
    size_t length_ = 0;
    char block_[16384];
    size_t at_ = 0, filled_ = 0;
    int indent_ = 0;
};

// A file is read in two passes. The check pass reads every value the header
// promises and keeps none, so that a file that does not hold them all is
// refused before anything is allocated for them: a header alone cannot make
// the reader take more memory than the file's own size. The building pass
// then makes the data set and fills it. The body readers below take `built`
// null for the check pass; every failure leaves one message in the sink.

// Reads the value rows of a grid kind into `rows` (null: checks them only);
// false with a message at the first missing value.
bool ReadRows(DataTokenizer& in, double** rows, int nx, int ny, char* message) {
    double checked;
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            if (!in.Number(rows ? rows[i][j] : checked)) {
                long long missing = (long long)(nx - i) * ny - j;
                zel3d_sink_printf(message, "Missing %lld grid values", missing);
                return false;
            }
        }
    }
    return true;
}

// The nx and ny of a grid kind: both must be above 0.
bool ReadGridSize(DataTokenizer& in, int* nx, int* ny, char* message) {
    if (!in.Count(*nx) || !in.Count(*ny)) {
        zel3d_message_to_sink(message, "Missing grid size");
        return false;
    }
    if (*nx <= 0 || *ny <= 0) {
        zel3d_sink_printf(message, "Bad grid size %d %d", *nx, *ny);
        return false;
    }
    return true;
}

bool ReadGrid(DataTokenizer& in, Zel3dData** built, char* message) {
    int nx, ny;
    if (!ReadGridSize(in, &nx, &ny, message)) return false;
    double hole, xstep, ystep, xorigin, yorigin;
    if (!in.Number(hole) || !in.Number(xstep) || !in.Number(ystep) || !in.Number(xorigin) || !in.Number(yorigin)) {
        zel3d_message_to_sink(message, "Missing grid parameters");
        return false;
    }
    Zel3dData* data = nullptr;
    if (built && !(data = Zel3dMakeGridData(nx, ny, hole, xstep, ystep, xorigin, yorigin, 1))) {
        zel3d_message_to_sink(message, "Can't allocate space for grid");
        return false;
    }
    if (!ReadRows(in, data ? data->grid.values : nullptr, nx, ny, message)) {
        Zel3dDestroyData(data, 1);
        return false;
    }
    if (built) *built = data;
    return true;
}

// Reads `count` coordinates into `values` (null: checks them only); false
// with "Missing %d <what> values".
bool ReadCoordinates(DataTokenizer& in, double* values, int count, const char* what, char* message) {
    double checked;
    for (int i = 0; i < count; ++i) {
        if (!in.Number(values ? values[i] : checked)) {
            zel3d_sink_printf(message, "Missing %d %s values", count - i, what);
            return false;
        }
    }
    return true;
}

bool ReadIrregularGrid(DataTokenizer& in, Zel3dData** built, char* message) {
    int nx, ny;
    if (!ReadGridSize(in, &nx, &ny, message)) return false;
    double hole;
    if (!in.Number(hole)) {
        zel3d_message_to_sink(message, "Missing noval parameter");
        return false;
    }
    Zel3dData* data = nullptr;
    if (built && !(data = Zel3dMakeIrGridData(nx, ny, hole, 1))) {
        zel3d_message_to_sink(message, "Can't allocate space for grid");
        return false;
    }
    Zel3dIrGridData* grid = data ? &data->irgrid : nullptr;
    if (!ReadCoordinates(in, grid ? grid->x : nullptr, nx, "xgrid", message) ||
        !ReadCoordinates(in, grid ? grid->y : nullptr, ny, "ygrid", message) ||
        !ReadRows(in, grid ? grid->values : nullptr, nx, ny, message)) {
        Zel3dDestroyData(data, 1);
        return false;
    }
    if (built) *built = data;
    return true;
}

// Gives `series` a zero-filled array of `npoints` points (at least one).
bool AllocatePoints(Zel3dSeries& series, int npoints) {
    series.npoints = npoints;
    series.points = static_cast<Zel3dPoint*>(calloc(npoints > 0 ? size_t(npoints) : 1, sizeof(Zel3dPoint)));
    return series.points != nullptr;
}

bool ReadPoints(DataTokenizer& in, Zel3dData** built, char* message) {
    int nseries;
    if (!in.Count(nseries) || nseries < 0) {
        zel3d_message_to_sink(message, "Missing series count");
        return false;
    }
    double hole;
    if (!in.Number(hole)) {
        zel3d_message_to_sink(message, "Missing noval parameter");
        return false;
    }
    Zel3dData* data = nullptr;
    if (built && !(data = Zel3dMakePointData(nseries, 1, hole, 0))) {
        zel3d_message_to_sink(message, "Can't allocate space for point data");
        return false;
    }
    for (int s = 0; s < nseries; ++s) {
        int npoints;
        if (!in.Count(npoints) || npoints < 0) {
            zel3d_message_to_sink(message, "Missing point count");
            Zel3dDestroyData(data, 1);
            return false;
        }
        Zel3dPoint* points = nullptr;
        if (data) {
            Zel3dSeries& series = data->point.series[s];
            if (!AllocatePoints(series, npoints)) {
                zel3d_message_to_sink(message, "Can't allocate space for point data");
                Zel3dDestroyData(data, 1);
                return false;
            }
            points = series.points;
        }
        Zel3dPoint checked;
        for (int k = 0; k < npoints; ++k) {
            Zel3dPoint& point = points ? points[k] : checked;
            if (!in.Number(point.x) || !in.Number(point.y) || !in.Number(point.z)) {
                zel3d_message_to_sink(message, "Missing point values");
                Zel3dDestroyData(data, 1);
                return false;
            }
        }
    }
    if (built) *built = data;
    return true;
}

// The header keyword and the body it announces, in either pass.
bool ReadDataFile(DataTokenizer& in, const char* path, Zel3dData** built, char* message) {
    std::string keyword;
    if (!in.Keyword(keyword)) {
        zel3d_sink_printf(message, "File %s is empty??", path);
        return false;
    }
    if (keyword == "GRID") return ReadGrid(in, built, message);
    if (keyword == "IRGRID") return ReadIrregularGrid(in, built, message);
    if (keyword == "POINT") return ReadPoints(in, built, message);
    zel3d_sink_printf(message, "Unrecognized graph type %s", keyword.c_str());
    return false;
}

// Value rows as the grid writer lays them out: a newline after every tenth
// value of a row and at the end of each row.
bool WriteRows(TextFileWriter& out, double* const* rows, int nx, int ny) {
    for (int i = 0; i < nx; ++i) {
        if (!rows[i] && ny > 0) return false;
        for (int j = 0; j < ny; ++j) {
            out.Printf("%.*g ", kPrecision, rows[i][j]);
            if ((j + 1) % 10 == 0) out.Printf("\n");
        }
        out.Printf("\n");
    }
    return true;
}

// A new line before the 1st, 11th, 21st ... coordinate.
void WriteCoordinates(TextFileWriter& out, const double* values, int count) {
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 0) out.Printf("\n");
        out.Printf("%.*g ", kPrecision, values[i]);
    }
}

bool WriteBody(TextFileWriter& out, const Zel3dData& data) {
    switch (data.type) {
    case ZEL3D_DATA_GRID: {
        const Zel3dGridData& grid = data.grid;
        out.Printf("GRID %d %d\n", grid.nx, grid.ny);
        out.Printf("%.*g\n", kPrecision, grid.hole);
        out.Printf("%.*g %.*g\n", kPrecision, grid.xstep, kPrecision, grid.ystep);
        out.Printf("%.*g %.*g\n", kPrecision, grid.xorigin, kPrecision, grid.yorigin);
        return (grid.values || grid.nx <= 0) && WriteRows(out, grid.values, grid.nx, grid.ny);
    }
    case ZEL3D_DATA_IRGRID: {
        const Zel3dIrGridData& grid = data.irgrid;
        if ((!grid.x && grid.nx > 0) || (!grid.y && grid.ny > 0) || (!grid.values && grid.nx > 0)) return false;
        out.Printf("IRGRID %d %d\n", grid.nx, grid.ny);
        out.Printf("%.*g\n", kPrecision, grid.hole);
        WriteCoordinates(out, grid.x, grid.nx);
        WriteCoordinates(out, grid.y, grid.ny);
        out.Printf("\n");
        return WriteRows(out, grid.values, grid.nx, grid.ny);
    }
    case ZEL3D_DATA_POINT: {
        const Zel3dPointData& points = data.point;
        out.Printf("POINT %d\n", points.nseries);
        out.Printf("%.*g\n", kPrecision, points.hole);
        for (int s = 0; s < points.nseries; ++s) {
            const Zel3dSeries& series = points.series[s];
            if (!series.points && series.npoints > 0) return false;
            out.Printf("%d\n", series.npoints);
            for (int k = 0; k < series.npoints; ++k) {
                const Zel3dPoint& p = series.points[k];
                out.Printf("%.*g %.*g %.*g \n", kPrecision, p.x, kPrecision, p.y, kPrecision, p.z);
            }
        }
        return true;
    }
    default:
        return false;
    }
}

bool KnownType(const Zel3dData* data) {
    return data && (data->type == ZEL3D_DATA_GRID || data->type == ZEL3D_DATA_IRGRID ||
                    (data->type == ZEL3D_DATA_POINT && (data->point.series || data->point.nseries <= 0)));
}

}  // namespace

Zel3dData* zel3d_data_read(const char* path, char* message) {
    if (!path) {
        zel3d_message_to_sink(message, "Filename is NULL");
        return nullptr;
    }
    FILE* file = fopen(zel3d_expand_path(path).c_str(), "r");
    if (!file) {
        zel3d_sink_printf(message, "Unable to open %s", path);
        return nullptr;
    }
    DataTokenizer in(file);
    Zel3dData* data = nullptr;
    if (ReadDataFile(in, path, nullptr, message)) {
        in.Restart();
        ReadDataFile(in, path, &data, message);
    }
    fclose(file);
    return data;
}

int zel3d_data_write(const Zel3dData* data, const char* path, char* message) {
    if (!path) {
        zel3d_message_to_sink(message, "Filename is NULL");
        return 0;
    }
    if (!KnownType(data)) {
        zel3d_message_to_sink(message, "Unrecognized data set");
        return 0;
    }
    TextFileWriter out(zel3d_expand_path(path));
    if (!out.IsOpen() || !WriteBody(out, *data) || !out.Commit()) {
        zel3d_sink_printf(message, "Unable to write to %s", path);
        return 0;
    }
    return 1;
}

extern "C" {

ZEL3D_API Zel3dData* Zel3dMakeDataFromFile(const char* path, char* message) try {
    return zel3d_data_read(path, message);
} catch (...) {
    return zel3d_export_failure<Zel3dData*>(nullptr);
}

ZEL3D_API int Zel3dSaveDataToFile(const Zel3dData* data, const char* path, char* message) try {
    return zel3d_data_write(data, path, message);
} catch (...) {
    return zel3d_export_failure<int>(0);
}

}  // extern "C"
