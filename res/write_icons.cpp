#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>
#include <vector>

#include "res/ico_file.h"
#include "res/icons.h"

namespace {

struct IcoTarget {
    const char* fileName;
    const keyloom::res::Icon& icon;
};

bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    return !file.fail();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: keyloom_icon_writer FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // A folder that cannot be made shows up below as a file that cannot be written.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);

    const IcoTarget targets[] = {
        {"keyloom.ico", keyloom::res::ApplicationIcon()},
        {"sysinfo.ico", keyloom::res::SystemInfoIcon()},
    };
    for (const IcoTarget& target : targets) {
        const std::filesystem::path path = folder / target.fileName;
        if (!WriteFile(path, keyloom::res::IcoFile(target.icon))) {
            std::cerr << "keyloom_icon_writer: cannot write " << path.string() << '\n';
            return 1;
        }
    }
    return 0;
}
