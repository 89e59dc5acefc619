#include "tests/res/read_file.h"

#include <fstream>
#include <iterator>

namespace keyloom::res {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace keyloom::res
