/*
 * Manages a chart's contour styles and contour levels. A style list is a null-terminated array of
 * separately malloc'd styles; zel3d_cstyles_copy makes such lists, zel3d_cstyles_free releases
 * them, and the default table, the file reader and the exports all go through these two. Levels
 * come either from the distribution table the chart holds (method 1) or from even spacing over the
 * data's z range, computed on demand by zel3d_compute_levels into chart->levels. Both styles and
 * levels are written as text files that begin with a '!' line, which the readers skip.
 */
#include "properties/ContourStyles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/TextFiles.h"
#include "kernel/Helpers.h"
#include "properties/PropertyTable.h"
#include "properties/ValueText.h"
#include "kernel/ExportGuard.h"

namespace {

// Enum class id used for every line-pattern lookup, by name or by value.
constexpr int kLinePatternClass = 73;

// One channel moving evenly from `from` to `to` over `count` entries.
int Ramp(int from, int to, int k, int count) {
    // Rounds to the nearest value with halves going away from zero, for rising and falling ramps
    // alike: Ramp(0, 255, 15, 31) is (3825 + 15) / 30 = 128, and Ramp(233, 9, 1, 11) is 233 - (224
    // + 5) / 10 = 211.
    int span = count - 1;
    int delta = (to - from) * k;
    return from + (delta >= 0 ? (delta + span / 2) / span : -((-delta + span / 2) / span));
}

// Red goes in the low byte and blue in the high one, the order ColorWord unpacks.
int Rgb(int red, int green, int blue) { return (blue << 16) | (green << 8) | red; }

// Filled once, on first use, through zel3d_default_cstyle_table.
Zel3dContourStyle g_default_styles[kDefaultContourStyleCount];

void BuildDefaultStyles() {
    // Four colour bands in turn: green rises under full blue for entries 0..30, blue falls with
    // full green for 31..41, red rises with full green for 42..71, and green falls under full red
    // from 72 on.
    for (int i = 0; i < kDefaultContourStyleCount; ++i) {
        int color;
        if (i <= 30) {
            color = Rgb(0, Ramp(0, 255, i, 31), 255);
        } else if (i <= 41) {
            color = Rgb(0, 255, Ramp(233, 9, i - 31, 11));
        } else if (i <= 71) {
            color = Rgb(Ramp(8, 255, i - 42, 30), 255, 9);
        } else {
            color = Rgb(255, Ramp(247, 11, i - 72, 28), 9);
        }
        // Each default has a line colour of 0, a width of 1 and a solid pattern.
        g_default_styles[i] = {color, 0, 1, kLpatSolid};
    }
}

// The name a colour is written with in a styles file.
std::string ColorWord(int color) {
    // A colour that has a name is written by that name, any other as #rrggbb with red first; an
    // unnamed 0x0000FF would be written as #ff0000.
    const char* name = zel3d_color_name(color);
    if (name) return name;
    char text[16];
    snprintf(text, sizeof text, "#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    return text;
}

// The long name of a line pattern, or null when the value has none.
const char* PatternName(int pattern) {
    // The value is checked before the lookup, so a value the enum lacks yields null rather than a
    // lookup result.
    if (!zel3d_enum_has_value(kLinePatternClass, pattern)) return nullptr;
    return zel3d_enum_lookup(pattern, kLinePatternClass)->name;
}


// Levels as printed with `format` and read back.
double Rounded(double value, const char* format) {
    // Printing and re-reading makes each level equal to the number its format shows: 2.0 / 3 under
    // %.2lf becomes 0.67.
    char text[512];
    snprintf(text, sizeof text, format, value);
    return strtod(text, nullptr);
}

}  // namespace

const Zel3dContourStyle* zel3d_default_cstyle_table() {
    // The static initialiser runs BuildDefaultStyles on the first call only, and C++ runs that
    // initialisation once even when callers arrive concurrently.
    static const bool built = (BuildDefaultStyles(), true);
    (void)built;
    return g_default_styles;
}

void zel3d_default_cstyles(Zel3dChart* chart) {
    const Zel3dContourStyle* table = zel3d_default_cstyle_table();
    // Builds the null-terminated pointer array that zel3d_cstyles_copy takes. The chart's old list
    // is freed before the copy replaces it, so a failed copy leaves the chart with no styles and a
    // count of 0.
    const Zel3dContourStyle* pointers[kDefaultContourStyleCount + 1];
    for (int i = 0; i < kDefaultContourStyleCount; ++i) pointers[i] = &table[i];
    pointers[kDefaultContourStyleCount] = nullptr;
    zel3d_cstyles_free(chart->contour_styles.items);
    chart->contour_styles.items = zel3d_cstyles_copy(pointers, &chart->contour_styles.count);
}

Zel3dContourStyle** zel3d_cstyles_copy(const Zel3dContourStyle* const* list, int* count) {
    *count = 0;
    if (!list) return nullptr;
    int n = 0;
    while (list[n]) ++n;
    // The extra zeroed slot is the terminator; it also ends a half-filled copy at its first
    // missing entry, so zel3d_cstyles_free releases just the styles already made. An empty input
    // list yields a list holding only the terminator.
    Zel3dContourStyle** copy = static_cast<Zel3dContourStyle**>(calloc(size_t(n) + 1, sizeof(Zel3dContourStyle*)));
    if (!copy) return nullptr;
    for (int i = 0; i < n; ++i) {
        copy[i] = static_cast<Zel3dContourStyle*>(malloc(sizeof(Zel3dContourStyle)));
        if (!copy[i]) {
            zel3d_cstyles_free(copy);
            return nullptr;
        }
        *copy[i] = *list[i];
    }
    *count = n;
    return copy;
}

void zel3d_cstyles_free(Zel3dContourStyle** list) {
    if (!list) return;
    // Stops at the first null, which is the terminator.
    for (Zel3dContourStyle** style = list; *style; ++style) free(*style);
    free(list);
}

Zel3dContourStyle** zel3d_cstyles_read(const char* path, char* message) {
    FILE* file = path ? fopen(zel3d_expand_path(path).c_str(), "r") : nullptr;
    if (!file) {
        zel3d_sink_printf(message, "Unable to read data from %s\n", path ? path : "(null)");
        return nullptr;
    }
    std::vector<const Zel3dContourStyle*> styles;
    std::vector<Zel3dContourStyle> read;
    std::string line;
    bool failed = false;
    // `number` counts every line, comments and blanks included, for the error messages.
    for (int number = 1; !failed && zel3d_read_line(file, line); ++number) {
        // Only a '!' in the first column marks a comment.
        if (line.empty() || line[0] == '!') continue;
        char zone[256], outline[256], pattern[256];
        int width = 0;
        // Each word is capped at 255 characters, and any fields after the pattern are ignored.
        if (sscanf(line.c_str(), "%255s %255s %d %255s", zone, outline, &width, pattern) < 4) {
            zel3d_sink_printf(message, "Error on line %d of file %s - not enough fields", number, path);
            failed = true;
            break;
        }
        Zel3dContourStyle style = {0, 0, width, 0};
        // An unrecognised colour word becomes 0 rather than an error; only the pattern is checked
        // strictly.
        if (!Zel3dStrToColor(zone, &style.zone_color)) style.zone_color = 0;
        if (!Zel3dStrToColor(outline, &style.line_color)) style.line_color = 0;
        style.line_pattern = zel3d_enum_from_name(pattern, kLinePatternClass);
        if (style.line_pattern < 0) {
            zel3d_sink_printf(message, "Error on line %d of file %s - unknown pattern %s", number, path, pattern);
            failed = true;
            break;
        }
        read.push_back(style);
    }
    fclose(file);
    if (failed) return nullptr;
    if (read.empty()) {
        zel3d_sink_printf(message, "No contour styles in %s", path);
        return nullptr;
    }
    // Pointers are taken only after `read` has stopped growing, because a push_back could move its
    // elements.
    for (const Zel3dContourStyle& style : read) styles.push_back(&style);
    styles.push_back(nullptr);
    int count = 0;
    // The styles are copied into separate allocations, so nothing points into the vectors once
    // they go out of scope.
    Zel3dContourStyle** list = zel3d_cstyles_copy(styles.data(), &count);
    if (!list) zel3d_message_to_sink(message, "Unable to allocate memory for contour styles.\n");
    return list;
}

int zel3d_cstyles_write(const Zel3dContourStyle* const* list, const char* path, char* message) {
    if (!list || !path) return 0;
    TextFileWriter out(zel3d_expand_path(path));
    if (!out.IsOpen()) {
        zel3d_sink_printf(message, "Unable to write to %s", path);
        return 0;
    }
    out.Printf("!Contour Styles for %s\n", path);
    for (int i = 0; list[i]; ++i) {
        const char* pattern = PatternName(list[i]->line_pattern);
        // A style whose pattern has no name stops the write at that style, before Commit.
        if (!pattern) {
            zel3d_sink_printf(message, "Cannot format pattern field -> style - %d file - %s", i + 1, path);
            return 0;
        }
        out.Printf("%s %s %d %s\n", ColorWord(list[i]->zone_color).c_str(), ColorWord(list[i]->line_color).c_str(),
                   list[i]->line_width, pattern);
    }
    out.Printf("\n");
    if (!out.Commit()) {
        zel3d_sink_printf(message, "Unable to write to %s", path);
        return 0;
    }
    return 1;
}

int zel3d_style_of_level(int level, int levels, int styles) {
    // Maps level 0..levels onto style 0..styles-1 with rounding and clamps at both ends: with 10
    // levels and 5 styles, level 7 gives 4 * 7 / 10 + 0.5 = 3.3, which is style 3.
    if (levels <= 0 || styles <= 0) return 0;
    int index = int(double(styles - 1) * level / levels + 0.5);
    return std::min(std::max(index, 0), styles - 1);
}

Zel3dDistnTable* zel3d_distn_table_copy(const Zel3dDistnTable* table, int sort) {
    if (!table) return nullptr;
    Zel3dDistnTable* copy = static_cast<Zel3dDistnTable*>(calloc(1, sizeof(Zel3dDistnTable)));
    if (!copy) return nullptr;
    // A table with no entries or no array gives an empty copy with a count of 0 and null levels.
    if (table->count > 0 && table->levels) {
        copy->levels = static_cast<double*>(malloc(size_t(table->count) * sizeof(double)));
        if (!copy->levels) {
            free(copy);
            return nullptr;
        }
        memcpy(copy->levels, table->levels, size_t(table->count) * sizeof(double));
        copy->count = table->count;
    }
    if (sort) zel3d_distn_table_sort(copy);
    return copy;
}

void zel3d_distn_table_free(Zel3dDistnTable* table) {
    if (!table) return;
    free(table->levels);
    free(table);
}

void zel3d_distn_table_sort(Zel3dDistnTable* table) {
    if (!table || table->count < 2 || !table->levels) return;
    double* begin = table->levels;
    double* end = begin + table->count;
    std::sort(begin, end);
    // Equal neighbours collapse after sorting: {3, 1, 3} becomes {1, 3} with a count of 2.
    table->count = int(std::unique(begin, end) - begin);
    // If the shrink fails, the larger block is kept, and it still holds every entry.
    void* shrunk = realloc(table->levels, size_t(table->count) * sizeof(double));
    if (shrunk) table->levels = static_cast<double*>(shrunk);
}

Zel3dDistnTable* zel3d_distn_table_read(const char* path, char* message) {
    FILE* file = path ? fopen(zel3d_expand_path(path).c_str(), "r") : nullptr;
    if (!file) {
        zel3d_sink_printf(message, "Unable to read distribution table from %s\n", path ? path : "(null)");
        return nullptr;
    }
    std::vector<double> levels;
    std::string line;
    // The writer always writes its comment line: an empty file holds no table.
    if (fgetc(file) == EOF) {
        fclose(file);
        zel3d_sink_printf(message, "Unable to read distribution table from %s\n", path);
        return nullptr;
    }
    // Returns to the start after the one-character probe.
    rewind(file);
    while (zel3d_read_line(file, line)) {
        double level;
        // Lines that do not start with a number are skipped silently, so a file of comments alone
        // gives an empty table rather than an error.
        if (line.empty() || line[0] == '!' || sscanf(line.c_str(), "%lf", &level) != 1) continue;
        // Infinite and NaN levels are dropped.
        if (std::isfinite(level)) levels.push_back(level);
    }
    fclose(file);
    Zel3dDistnTable read = {int(levels.size()), levels.data()};
    // Copied with sorting, so the result is ascending and free of duplicates; levels.data() may be
    // null when no levels were read, and the copy then sees a count of 0.
    Zel3dDistnTable* table = zel3d_distn_table_copy(&read, 1);
    if (!table) zel3d_message_to_sink(message, "Can't allocate space for distribution table");
    return table;
}

int zel3d_distn_table_write(const Zel3dDistnTable* table, const char* path, char* message) {
    if (!table || !path || (table->count > 0 && !table->levels)) return 0;
    TextFileWriter out(zel3d_expand_path(path));
    if (!out.IsOpen()) {
        zel3d_sink_printf(message, "Unable to write to %s", path);
        return 0;
    }
    out.Printf("!Contour Levels for %s\n", path);
    // %lg keeps six significant digits, so reading the file back can give levels that differ from
    // these.
    for (int i = 0; i < table->count; ++i) out.Printf("%lg\n", table->levels[i]);
    out.Printf("\n");
    if (!out.Commit()) {
        zel3d_sink_printf(message, "Unable to write to %s", path);
        return 0;
    }
    return 1;
}

Zel3dDistnTable* zel3d_distn_table_current(Zel3dChart* chart) {
    // Method 1 returns a copy of the chart's table as it stands, unsorted, or null when the chart
    // has no table.
    if (chart->distn_method == 1) return zel3d_distn_table_copy(chart->distn_table, 0);
    Zel3dDistnTable* table = static_cast<Zel3dDistnTable*>(calloc(1, sizeof(Zel3dDistnTable)));
    if (!table) {
        zel3d_message_to_sink(nullptr, "Can't allocate space for distribution table");
        return nullptr;
    }
    // Flat data gives an empty table.
    if (chart->data_zmax == chart->data_zmin) return table;
    // Levels are computed on demand when the chart has none yet.
    if (!chart->levels.levels) zel3d_compute_levels(chart);
    if (chart->levels.count > 0) {
        table->levels = static_cast<double*>(malloc(size_t(chart->levels.count) * sizeof(double)));
        if (!table->levels) {
            zel3d_message_to_sink(nullptr, "Can't allocate space for distribution table entries");
            free(table);
            return nullptr;
        }
        memcpy(table->levels, chart->levels.levels, size_t(chart->levels.count) * sizeof(double));
        table->count = chart->levels.count;
    }
    return table;
}

void zel3d_linear_levels(double zmin, double zmax, int n, LevelList* levels) {
    zel3d_free_levels(levels);
    // Equal bounds, a NaN (which fails the != test) or an infinite bound give no levels.
    if (n <= 0 || !(zmax != zmin) || !std::isfinite(zmin) || !std::isfinite(zmax)) return;
    // One level needs no step; its format follows the range.
    double step = n > 1 ? (zmax - zmin) / (n - 1) : zmax - zmin;
    if (!std::isfinite(step)) return;
    // A step too small to change 1.0 takes its exponent from a bound instead, zmin unless zmin is
    // 0.
    int e = step + 1.0 == 1.0 ? zel3d_decimal_exponent(zmin != 0.0 ? zmin : zmax) : zel3d_decimal_exponent(step);
    int w = std::min(zel3d_decimal_exponent(zmin), zel3d_decimal_exponent(zmax));
    char format[32];
    // Exponent form is chosen for very small steps or for large steps over large values, and the
    // digit count in both forms is clamped to 0..20.
    if (e < -5 || (e > 0 && w > 4)) {
        snprintf(format, sizeof format, "%%.%dlE", std::min(std::max(e - w + 1, 0), 20));
    } else {
        snprintf(format, sizeof format, "%%.%dlf", std::min(std::max(e + 1, 0), 20));
    }
    levels->levels = static_cast<double*>(malloc(size_t(n) * sizeof(double)));
    // On a failed allocation the list stays empty, as zel3d_free_levels left it.
    if (!levels->levels) return;
    for (int k = 0; k < n; ++k) levels->levels[k] = Rounded(k * step + zmin, format);
    levels->count = n;
}

void zel3d_compute_levels(Zel3dChart* chart) {
    zel3d_free_levels(&chart->levels);
    const Zel3dDistnTable* table = chart->distn_table;
    // A method-1 table that is present but empty yields no levels and does not fall back to linear
    // levels; a non-empty table's entries are copied as they stand.
    if (chart->distn_method == 1 && table) {
        if (table->count <= 0 || !table->levels) return;
        chart->levels.levels = static_cast<double*>(malloc(size_t(table->count) * sizeof(double)));
        if (!chart->levels.levels) return;
        memcpy(chart->levels.levels, table->levels, size_t(table->count) * sizeof(double));
        chart->levels.count = table->count;
        return;
    }
    // In every other case, including method 1 with no table, the levels are spaced evenly over the
    // data range.
    zel3d_linear_levels(chart->data_zmin, chart->data_zmax, chart->num_distn_levels, &chart->levels);
}

void zel3d_free_levels(LevelList* levels) {
    // Leaves an empty list behind, so freeing it twice only frees null.
    free(levels->levels);
    levels->levels = nullptr;
    levels->count = 0;
}

extern "C" {

// Each export catches any C++ exception and returns the fallback value that zel3d_export_failure
// gives.
ZEL3D_API Zel3dContourStyle** Zel3dContourStylesFromFile(const char* path, char* message) try {
    return zel3d_cstyles_read(path, message);
} catch (...) {
    return zel3d_export_failure<Zel3dContourStyle**>(nullptr);
}

ZEL3D_API int Zel3dContourStylesToFile(const Zel3dContourStyle* const* list, const char* path, char* message) try {
    return zel3d_cstyles_write(list, path, message);
} catch (...) {
    return zel3d_export_failure<int>(0);
}

ZEL3D_API Zel3dContourStyle** Zel3dDupContourStyles(const Zel3dContourStyle* const* list) try {
    // The count is discarded; callers find the end of the list by its null terminator.
    int count = 0;
    return zel3d_cstyles_copy(list, &count);
} catch (...) {
    return zel3d_export_failure<Zel3dContourStyle**>(nullptr);
}

ZEL3D_API void Zel3dFreeContourStyles(Zel3dContourStyle** list) try {
    zel3d_cstyles_free(list);
} catch (...) {
    zel3d_export_failure();
}

ZEL3D_API Zel3dDistnTable* Zel3dDistnTableFromFile(const char* path, char* message) try {
    return zel3d_distn_table_read(path, message);
} catch (...) {
    return zel3d_export_failure<Zel3dDistnTable*>(nullptr);
}

ZEL3D_API int Zel3dDistnTableToFile(const Zel3dDistnTable* table, const char* path, char* message) try {
    return zel3d_distn_table_write(table, path, message);
} catch (...) {
    return zel3d_export_failure<int>(0);
}

ZEL3D_API Zel3dDistnTable* Zel3dDupDistnTable(const Zel3dDistnTable* table) try {
    return zel3d_distn_table_copy(table, 0);
} catch (...) {
    return zel3d_export_failure<Zel3dDistnTable*>(nullptr);
}

ZEL3D_API void Zel3dFreeDistnTable(Zel3dDistnTable* table) try {
    zel3d_distn_table_free(table);
} catch (...) {
    zel3d_export_failure();
}

}  // extern "C"
