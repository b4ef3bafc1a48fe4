/*
 * Finds, waits for, moves and reads the PDFs the set-up's PDF printer makes. Paths travel as Unix
 * paths: WindowsPathOf turns them into paths for Win32 file calls, while pdfinfo, pdftotext and
 * pdftoppm get them unchanged through RunHostCommand. WaitForPdf polls until PdfIsComplete holds.
 * ExpectPagesInsidePaper combines PdfInfo, PdfPageCount and PdfPagePixels to check the page count,
 * the paper size and each page's margins.
 */
#include "PrintedOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "HostCommand.h"
#include "WindowHelpers.h"

namespace testing_harness {

bool RunningInCi() { return !EnvironmentValue("CI").empty(); }

std::string PrinterOutputDir() { return EnvironmentValue("TEST_PRINTER_OUTPUT_DIR"); }

bool PdfIsComplete(const std::string& pdf) {
    std::ifstream file(WindowsPathOf(pdf), std::ios::binary | std::ios::ate);
    // Opened at its end, so tellg gives the size; a missing or empty file gives 0 and so false.
    const std::streamoff size = file ? std::streamoff(file.tellg()) : 0;
    if (size <= 0) return false;
    // At most the last 64 bytes are read; a 10-byte file is read whole.
    const std::streamoff tail = std::min<std::streamoff>(size, 64);
    std::string end(size_t(tail), '\0');
    file.seekg(size - tail);
    file.read(&end[0], tail);
    return end.find("%%EOF") != std::string::npos;
}

std::string WaitForPdf(const std::string& dir, const std::string& name, DWORD timeoutMs) {
    for (DWORD start = ::GetTickCount();;) {
        WIN32_FIND_DATAA found;
        // Any PDF whose name contains `name` matches, and only the first file the search returns
        // is checked; an incomplete one is looked for again after the pause.
        HANDLE search = ::FindFirstFileA(WindowsPathOf(dir + "/*" + name + "*.pdf").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            ::FindClose(search);
            const std::string path = dir + "/" + found.cFileName;
            if (PdfIsComplete(path)) return path;
        }
        // Unsigned tick subtraction keeps the elapsed time right across the counter's wrap-around.
        if (::GetTickCount() - start > timeoutMs) return "";
        ::Sleep(250);
    }
}

void RemovePdf(const std::string& pdf) { ::DeleteFileA(WindowsPathOf(pdf).c_str()); }

void KeepPdf(const std::string& pdf, const std::string& name) {
    EXPECT_TRUE(::MoveFileExA(WindowsPathOf(pdf).c_str(), TestOutputPath(name).c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED))
        << pdf;
}

std::string UniqueJobName(const std::string& prefix) {
    // Every desktop has a Wine server of its own, so test programs running
    // side by side share process ids; a millisecond clock did not keep two
    // of them apart, and one program's picture replaced another's.
    static unsigned counter = 0;
    // The counter keeps jobs of one process apart, and ProcessTag keeps processes apart.
    return prefix + "-" + ProcessTag() + "-" + std::to_string(++counter);
}

std::string UniqueJobTitle(const std::string& prefix) {
    std::string title = UniqueJobName(prefix);
    // For prefix "job", counter 3 ends the title in "x3" rather than "-3".
    std::replace(title.begin(), title.end(), '-', 'x');
    return title;
}

std::string PdfInfo(const std::string& pdf) {
    // The path is single-quoted for the host's shell; the command gets 30 s.
    HostCommandResult info = RunHostCommand("pdfinfo '" + pdf + "'", 30000);
    if (info.Succeeded()) return info.output;
    ADD_FAILURE() << "pdfinfo " << pdf << ": " << info.output;
    return "";
}

int PdfPageCount(const std::string& info) {
    size_t at = info.find("Pages:");
    // 6 is the length of "Pages:"; atoi skips the spaces after it, so "Pages:          3" gives 3.
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

std::vector<std::string> PdfPageTexts(const std::string& pdf, PdfTextOrder order) {
    std::vector<std::string> pages;
    const char* mode = order == PdfTextOrder::Layout ? "-layout" : "-raw";
    HostCommandResult text = RunHostCommand(std::string("pdftotext ") + mode + " '" + pdf + "' -", 30000);
    if (!text.Succeeded()) {
        ADD_FAILURE() << "pdftotext " << pdf << ": " << text.output;
        return pages;
    }
    // pdftotext ends each page with a form feed.
    std::stringstream in(text.output);
    // Two form feeds in a row give an empty entry, so a page without text keeps its place.
    for (std::string page; std::getline(in, page, '\f');) pages.push_back(page);
    return pages;
}

Pixels PdfPagePixels(const std::string& pdf, int page, int dpi) {
    const std::string scratch = HostScratchDir();
    if (scratch.empty()) {
        ADD_FAILURE() << "no folder shared with the host";
        return Pixels();
    }
    // A unique base keeps tests running side by side from overwriting each other's picture;
    // -singlefile makes pdftoppm write just base + ".ppm".
    const std::string base = scratch + "/" + UniqueJobName("page");
    const HostCommandResult drawn =
        RunHostCommand("pdftoppm -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " +
                           std::to_string(page) + " -singlefile '" + pdf + "' '" + base + "'",
                       30000);
    if (!drawn.Succeeded()) {
        ADD_FAILURE() << "pdftoppm " << pdf << ": " << drawn.output;
        return Pixels();
    }
    const std::string windowsPath = WindowsPathOf(base + ".ppm");
    Pixels pixels = Pixels::FromPpmFile(windowsPath);
    ::DeleteFileA(windowsPath.c_str());
    // A width of 0 means the file could not be read as a picture.
    if (pixels.width() == 0) ADD_FAILURE() << "not a picture from pdftoppm: " << windowsPath;
    return pixels;
}

const Paper kPaperA4 = {"A4", "A4", 595, 842};
const Paper kPaperLetter = {"Letter", "US Letter", 612, 792};

std::string PaperParamName(const ::testing::TestParamInfo<const Paper*>& info) { return info.param->id; }

void ExpectPagesInsidePaper(const std::string& pdf, int pageCount, const Paper& paper, const std::string& name) {
    const std::string info = PdfInfo(pdf);
    EXPECT_EQ(pageCount, PdfPageCount(info)) << info;
    const std::string size = std::to_string(paper.widthPt) + " x " + std::to_string(paper.heightPt) + " pts";
    // pdfinfo's page size reads like "595 x 842 pts" for A4.
    EXPECT_NE(std::string::npos, info.find(size)) << "not " << paper.name << ":\n" << info;
    // At 40 dpi the margins come to 16 px for the sides and bottom and 8 px for the top.
    const int dpi = 40;
    for (int page = 1; page <= pageCount; ++page) {
        const Pixels pixels = PdfPagePixels(pdf, page, dpi);
        // PdfPagePixels has already reported the failure, so the remaining pages are skipped.
        if (pixels.width() == 0) return;
        pixels.SavePng(TestOutputPath(name + "-" + std::to_string(page) + ".png"));
        // Starts inverted so that the first non-white pixel sets every edge; a blank page keeps
        // left above right, which the check below catches.
        RECT ink = {pixels.width(), pixels.height(), -1, -1};
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                if (pixels.At(x, y) != 0xFFFFFF) {
                    ink.left = std::min<LONG>(ink.left, x);
                    ink.top = std::min<LONG>(ink.top, y);
                    // Right and bottom are exclusive: one past the last ink pixel.
                    ink.right = std::max<LONG>(ink.right, x + 1);
                    ink.bottom = std::max<LONG>(ink.bottom, y + 1);
                }
        const int side = dpi * 4 / 10, top = dpi * 2 / 10;
        EXPECT_LT(ink.left, ink.right) << "page " << page << " is blank";
        EXPECT_GE(ink.left, side) << "page " << page;
        EXPECT_LE(ink.right, pixels.width() - side) << "page " << page;
        EXPECT_GE(ink.top, top) << "page " << page;
        EXPECT_LE(ink.bottom, pixels.height() - side) << "page " << page;
    }
}

}  // namespace testing_harness
