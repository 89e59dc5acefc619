#include "sysinfo/drive_list.h"

#include <cstdint>

namespace keyloom {

std::vector<std::string> DriveRoots(Platform& platform) {
    std::uint32_t length = 10;
    std::string buffer(length, ' ');
    std::uint32_t result = platform.GetLogicalDriveStringsA(length, buffer.data());
    while (result > length) {
        length = result;
        buffer.assign(length, ' ');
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
