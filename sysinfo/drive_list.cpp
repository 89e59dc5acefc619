#include "sysinfo/drive_list.h"

#include <cstdint>

namespace keyloom {
namespace {

constexpr std::uint32_t kFirstLength = 10;

}  // namespace

// The buffer starts as NULs, so that room the platform did not write holds no root, whatever
// length it answers.
std::vector<std::string> DriveRoots(Platform& platform) {
    std::uint32_t length = kFirstLength;
    std::string buffer(length, '\0');
    std::uint32_t result = platform.GetLogicalDriveStringsA(length, buffer.data());
    for (int asked = 1; result > length; ++asked) {
        if (asked == kMostDriveListQuestions || result > kLongestDriveList) {
            return {};
        }
        length = result;
        buffer.assign(length, '\0');
        result = platform.GetLogicalDriveStringsA(length, buffer.data());
    }
    return SplitDriveList(std::string_view(buffer).substr(0, result));
}

std::vector<std::string> SplitDriveList(std::string_view list) {
    std::vector<std::string> roots;
    while (!list.empty()) {
        const auto end = list.find('\0');
        const auto root = list.substr(0, end);
        if (!root.empty()) {
            roots.emplace_back(root);
        }
        if (end == std::string_view::npos) {
            break;
        }
        list.remove_prefix(end + 1);
    }
    return roots;
}

}  // namespace keyloom
