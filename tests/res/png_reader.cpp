#include "tests/res/png_reader.h"

#include <array>
#include <cstddef>
#include <utility>

#include "tests/res/byte_cursor.h"

namespace keyloom::res {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

}  // namespace

StoredPng ReadPng(std::span<const std::uint8_t> bytes) {
    ByteCursor cursor(bytes, "PNG data ends early");
    StoredPng png{};
    png.signatureMatches = true;
    for (const std::uint8_t expected : kSignature) {
        png.signatureMatches = png.signatureMatches && cursor.Byte() == expected;
    }
    while (cursor.Left() > 0) {
        PngChunk chunk;
        const std::uint32_t length = cursor.Big32();
        for (int i = 0; i < 4; ++i) {
            chunk.type.push_back(static_cast<char>(cursor.Byte()));
        }
        for (std::uint32_t i = 0; i < length; ++i) {
            chunk.data.push_back(cursor.Byte());
        }
        chunk.storedCrc = cursor.Big32();
        const bool end = chunk.type == "IEND";
        png.chunks.push_back(std::move(chunk));
        if (end) {
            break;
        }
    }
    png.unreadBytes = cursor.Left();
    return png;
}

PngHeader ReadPngHeader(std::span<const std::uint8_t> data) {
    ByteCursor cursor(data, "PNG data ends early");
    PngHeader header{};
    header.width = cursor.Big32();
    header.height = cursor.Big32();
    header.bitDepth = cursor.Byte();
    header.colourType = cursor.Byte();
    header.compression = cursor.Byte();
    header.filter = cursor.Byte();
    header.interlace = cursor.Byte();
    return header;
}

}  // namespace keyloom::res
