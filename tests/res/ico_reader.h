#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "res/icons.h"

namespace keyloom::res {

struct IcoDirectoryEntry {
    int width;
    int height;
    int colourCount;
    int reserved;
    int planes;
    int bitCount;
    std::uint32_t bytesInResource;
    std::uint32_t imageOffset;
};

struct BitmapInfoHeader {
    std::uint32_t headerSize;
    std::int32_t width;
    std::int32_t height;
    int planes;
    int bitCount;
    std::uint32_t compression;
    std::uint32_t imageSize;
    std::int32_t xPixelsPerMetre;
    std::int32_t yPixelsPerMetre;
    std::uint32_t coloursUsed;
    std::uint32_t coloursImportant;
};

struct PaletteEntry {
    Rgb colour;
    int reserved;
};

// One image's bitmap as stored, with its rows turned to run from the top.
struct StoredBitmap {
    BitmapInfoHeader header;
    std::vector<PaletteEntry> palette;
    std::vector<std::vector<int>> colours;
    std::vector<std::vector<bool>> masked;
    bool paddingIsClear;
    std::uint32_t endOffset;
};

struct StoredIco {
    int reserved;
    int type;
    std::vector<IcoDirectoryEntry> entries;
    std::vector<StoredBitmap> bitmaps;
};

// Reads the fields of an .ico file the way Windows lays them out, independently of the code that
// writes them. Throws std::out_of_range when a field would lie past the end of the bytes.
StoredIco ReadIco(std::span<const std::uint8_t> bytes);

}  // namespace keyloom::res
