#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/file_contents.h"

namespace keyloom::testing {

// A report kept under tests/sysinfo/reports as name.txt, as it is stored, with CR LF line ends.
// The test target defines KEYLOOM_REPORTS_DIR.
inline std::string StoredReport(std::string_view name) {
    return FileContents(std::string(KEYLOOM_REPORTS_DIR) + "/" + std::string(name) + ".txt");
}

// The lines of a report, each without its CR LF; a last line without one is marked so.
inline std::vector<std::string> ReportLines(const std::string& report) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = report.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        lines.push_back(report.substr(start, end - start));
    }
    if (start < report.size()) {
        lines.push_back(report.substr(start) + " (no line end)");
    }
    return lines;
}

}  // namespace keyloom::testing
