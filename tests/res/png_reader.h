#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace keyloom::res {

struct PngChunk {
    std::string type;
    std::vector<std::uint8_t> data;
    std::uint32_t storedCrc;
};

struct PngHeader {
    std::uint32_t width;
    std::uint32_t height;
    int bitDepth;
    int colourType;
    int compression;
    int filter;
    int interlace;
};

struct StoredPng {
    bool signatureMatches;
    std::vector<PngChunk> chunks;
    std::size_t unreadBytes;
};

// Reads a PNG file's signature and chunks the way the format lays them out, independently of the
// code that writes them. Throws std::out_of_range when a field would lie past the end.
StoredPng ReadPng(std::span<const std::uint8_t> bytes);

// The fields of an IHDR chunk's data. Throws std::out_of_range when it is too short.
PngHeader ReadPngHeader(std::span<const std::uint8_t> data);

}  // namespace keyloom::res
