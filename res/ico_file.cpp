#include "res/ico_file.h"

#include <cstddef>

namespace keyloom::res {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t kIconType = 1;
constexpr std::uint32_t kDirectoryHeaderBytes = 6;
constexpr std::uint32_t kDirectoryEntryBytes = 16;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kPaletteBytes = kPaletteSize * 4;
constexpr std::uint16_t kColourBits = 4;
constexpr std::uint16_t kMaskBits = 1;
constexpr std::uint32_t kUncompressed = 0;

// Bitmap rows are padded to whole 32-bit words.
std::uint32_t RowBytes(int width, int bitsPerPixel) {
    return static_cast<std::uint32_t>((width * bitsPerPixel + 31) / 32 * 4);
}

std::uint32_t PixelBytes(const IconImage& image) {
    const auto height = static_cast<std::uint32_t>(image.size);
    return height * (RowBytes(image.size, kColourBits) + RowBytes(image.size, kMaskBits));
}

std::uint32_t ImageBytes(const IconImage& image) {
    return kInfoHeaderBytes + kPaletteBytes + PixelBytes(image);
}

void Put8(Bytes& bytes, unsigned value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

void Put16(Bytes& bytes, unsigned value) {
    Put8(bytes, value);
    Put8(bytes, value >> 8);
}

void Put32(Bytes& bytes, std::uint32_t value) {
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

void PutDirectoryEntry(Bytes& bytes, const IconImage& image, std::uint32_t offset) {
    const auto size = static_cast<unsigned>(image.size);
    Put8(bytes, size);
    Put8(bytes, size);
    Put8(bytes, static_cast<unsigned>(kPaletteSize));
    Put8(bytes, 0);
    Put16(bytes, 1);
    Put16(bytes, kColourBits);
    Put32(bytes, ImageBytes(image));
    Put32(bytes, offset);
}

void PutInfoHeader(Bytes& bytes, const IconImage& image) {
    const auto size = static_cast<std::uint32_t>(image.size);
    Put32(bytes, kInfoHeaderBytes);
    Put32(bytes, size);
    // An icon's bitmap height counts the colour rows and the mask rows together.
    Put32(bytes, 2 * size);
    Put16(bytes, 1);
    Put16(bytes, kColourBits);
    Put32(bytes, kUncompressed);
    Put32(bytes, PixelBytes(image));
    Put32(bytes, 0);
    Put32(bytes, 0);
    // Zero colours used means all that the bit depth allows: the whole palette.
    Put32(bytes, 0);
    Put32(bytes, 0);
}

void PutPalette(Bytes& bytes) {
    for (const Rgb& colour : Palette()) {
        Put8(bytes, colour.blue);
        Put8(bytes, colour.green);
        Put8(bytes, colour.red);
        Put8(bytes, 0);
    }
}

// Bitmaps store their bottom row first. A transparent pixel's colour is black, which the screen
// ignores where the mask keeps what is behind.
void PutColourRows(Bytes& bytes, const IconImage& image) {
    for (int y = image.size - 1; y >= 0; --y) {
        const std::size_t row = bytes.size();
        bytes.resize(row + RowBytes(image.size, kColourBits));
        for (int x = 0; x < image.size; ++x) {
            const int index = PixelAt(image, x, y).value_or(0);
            const int shift = x % 2 == 0 ? 4 : 0;
            bytes[row + static_cast<std::size_t>(x / 2)] |=
                static_cast<std::uint8_t>(index << shift);
        }
    }
}

void PutMaskRows(Bytes& bytes, const IconImage& image) {
    for (int y = image.size - 1; y >= 0; --y) {
        const std::size_t row = bytes.size();
        bytes.resize(row + RowBytes(image.size, kMaskBits));
        for (int x = 0; x < image.size; ++x) {
            if (!PixelAt(image, x, y).has_value()) {
                bytes[row + static_cast<std::size_t>(x / 8)] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
    }
}

}  // namespace

std::vector<std::uint8_t> IcoFile(const Icon& icon) {
    Bytes bytes;
    const auto count = static_cast<std::uint32_t>(icon.images.size());
    Put16(bytes, 0);
    Put16(bytes, kIconType);
    Put16(bytes, count);
    std::uint32_t offset = kDirectoryHeaderBytes + kDirectoryEntryBytes * count;
    for (const IconImage& image : icon.images) {
        PutDirectoryEntry(bytes, image, offset);
        offset += ImageBytes(image);
    }
    for (const IconImage& image : icon.images) {
        PutInfoHeader(bytes, image);
        PutPalette(bytes);
        PutColourRows(bytes, image);
        PutMaskRows(bytes, image);
    }
    return bytes;
}

}  // namespace keyloom::res
