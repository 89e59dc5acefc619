#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>
#include <vector>

#include "res/ico_file.h"
#include "res/icons.h"
#include "res/png_file.h"

namespace {

struct IcoTarget {
    const char* fileName;
    const keyloom::res::Icon& icon;
};

// The application icon for desktops that take PNG files, one file a size, each a drawing at a
// whole multiple of its size, which keeps its hard edges. The 48-pixel one is the 16-pixel
// drawing at three times its size, since the 32-pixel drawing would need a scale of one and a
// half; the larger ones, which software centres show, the 32-pixel drawing with its detail.
struct PngTarget {
    const char* fileName;
    int drawnSize;
    int scale;
};

constexpr PngTarget kPngTargets[] = {
    {"keyloom-16.png", 16, 1}, {"keyloom-32.png", 32, 1},  {"keyloom-48.png", 16, 3},
    {"keyloom-64.png", 32, 2}, {"keyloom-128.png", 32, 4}, {"keyloom-256.png", 32, 8},
};

const keyloom::res::IconImage* DrawnImage(const keyloom::res::Icon& icon, int size) {
    for (const keyloom::res::IconImage& image : icon.images) {
        if (image.size == size) {
            return &image;
        }
    }
    return nullptr;
}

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
        {"keyloom.ico", keyloom::res::kApplicationIcon},
        {"sysinfo.ico", keyloom::res::kSystemInfoIcon},
    };
    for (const IcoTarget& target : targets) {
        const std::filesystem::path path = folder / target.fileName;
        if (!WriteFile(path, keyloom::res::IcoFile(target.icon))) {
            std::cerr << "keyloom_icon_writer: cannot write " << path.string() << '\n';
            return 1;
        }
    }
    for (const PngTarget& target : kPngTargets) {
        const keyloom::res::IconImage* image =
            DrawnImage(keyloom::res::kApplicationIcon, target.drawnSize);
        const std::filesystem::path path = folder / target.fileName;
        if (image == nullptr) {
            std::cerr << "keyloom_icon_writer: no " << target.drawnSize << "-pixel drawing for "
                      << path.string() << '\n';
            return 1;
        }
        if (!WriteFile(path, keyloom::res::PngFile(*image, target.scale))) {
            std::cerr << "keyloom_icon_writer: cannot write " << path.string() << '\n';
            return 1;
        }
    }
    return 0;
}
