#include "tests/res/ico_reader.h"

#include <cstddef>
#include <stdexcept>

namespace keyloom::res {
namespace {

class Reader {
  public:
    Reader(std::span<const std::uint8_t> bytes, std::size_t position)
        : bytes_(bytes), position_(position) {}

    unsigned U8() {
        if (position_ >= bytes_.size()) {
            throw std::out_of_range("read past the end of the .ico bytes");
        }
        return bytes_[position_++];
    }
    unsigned U16() {
        const unsigned low = U8();
        return low | (U8() << 8);
    }
    std::uint32_t U32() {
        const std::uint32_t low = U16();
        return low | (static_cast<std::uint32_t>(U16()) << 16);
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }

    std::size_t position() const { return position_; }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_;
};

std::size_t RowBytes(int width, int bitsPerPixel) {
    return static_cast<std::size_t>((width * bitsPerPixel + 31) / 32 * 4);
}

std::span<const std::uint8_t> Slice(std::span<const std::uint8_t> bytes, std::size_t offset,
                                    std::size_t length) {
    if (offset > bytes.size() || length > bytes.size() - offset) {
        throw std::out_of_range("bitmap rows past the end of the .ico bytes");
    }
    return bytes.subspan(offset, length);
}

// Bits count from the most significant bit of the row's first byte.
unsigned BitsAt(std::span<const std::uint8_t> row, std::size_t first, int count) {
    unsigned value = 0;
    for (std::size_t bit = first; bit < first + static_cast<std::size_t>(count); ++bit) {
        value = (value << 1) | ((row[bit / 8] >> (7 - bit % 8)) & 1u);
    }
    return value;
}

bool PaddingIsClear(std::span<const std::uint8_t> row, int width, int bitsPerPixel) {
    for (std::size_t bit = static_cast<std::size_t>(width * bitsPerPixel); bit < row.size() * 8;
         ++bit) {
        if (BitsAt(row, bit, 1) != 0) {
            return false;
        }
    }
    return true;
}

BitmapInfoHeader ReadInfoHeader(Reader& reader) {
    BitmapInfoHeader header{};
    header.headerSize = reader.U32();
    header.width = reader.I32();
    header.height = reader.I32();
    header.planes = static_cast<int>(reader.U16());
    header.bitCount = static_cast<int>(reader.U16());
    header.compression = reader.U32();
    header.imageSize = reader.U32();
    header.xPixelsPerMetre = reader.I32();
    header.yPixelsPerMetre = reader.I32();
    header.coloursUsed = reader.U32();
    header.coloursImportant = reader.U32();
    return header;
}

StoredBitmap ReadBitmap(std::span<const std::uint8_t> bytes, std::uint32_t offset) {
    Reader reader(bytes, offset);
    StoredBitmap bitmap{};
    bitmap.header = ReadInfoHeader(reader);
    const BitmapInfoHeader& header = bitmap.header;
    if (header.width <= 0 || header.height <= 0 || header.bitCount < 1 || header.bitCount > 8) {
        throw std::out_of_range("bitmap header outside what an icon holds");
    }

    const std::uint32_t paletteSize =
        header.coloursUsed != 0 ? header.coloursUsed : 1u << header.bitCount;
    for (std::uint32_t i = 0; i < paletteSize; ++i) {
        PaletteEntry entry{};
        entry.colour.blue = static_cast<std::uint8_t>(reader.U8());
        entry.colour.green = static_cast<std::uint8_t>(reader.U8());
        entry.colour.red = static_cast<std::uint8_t>(reader.U8());
        entry.reserved = static_cast<int>(reader.U8());
        bitmap.palette.push_back(entry);
    }

    const int width = header.width;
    const int height = header.height / 2;
    const std::size_t colourRowBytes = RowBytes(width, header.bitCount);
    const std::size_t maskRowBytes = RowBytes(width, 1);
    const std::size_t colourStart = reader.position();
    const std::size_t maskStart = colourStart + colourRowBytes * static_cast<std::size_t>(height);
    const auto rows = static_cast<std::size_t>(height);
    const auto columns = static_cast<std::size_t>(width);
    bitmap.colours.assign(rows, std::vector<int>(columns));
    bitmap.masked.assign(rows, std::vector<bool>(columns));
    bitmap.paddingIsClear = true;
    for (std::size_t stored = 0; stored < rows; ++stored) {
        const std::size_t y = rows - 1 - stored;
        const auto colourRow = Slice(bytes, colourStart + stored * colourRowBytes, colourRowBytes);
        const auto maskRow = Slice(bytes, maskStart + stored * maskRowBytes, maskRowBytes);
        for (std::size_t x = 0; x < columns; ++x) {
            const auto bits = static_cast<std::size_t>(header.bitCount);
            bitmap.colours[y][x] = static_cast<int>(BitsAt(colourRow, x * bits, header.bitCount));
            bitmap.masked[y][x] = BitsAt(maskRow, x, 1) != 0;
        }
        bitmap.paddingIsClear = bitmap.paddingIsClear &&
                                PaddingIsClear(colourRow, width, header.bitCount) &&
                                PaddingIsClear(maskRow, width, 1);
    }
    bitmap.endOffset = static_cast<std::uint32_t>(maskStart + maskRowBytes * rows);
    return bitmap;
}

}  // namespace

StoredIco ReadIco(std::span<const std::uint8_t> bytes) {
    Reader reader(bytes, 0);
    StoredIco ico{};
    ico.reserved = static_cast<int>(reader.U16());
    ico.type = static_cast<int>(reader.U16());
    const unsigned count = reader.U16();
    for (unsigned i = 0; i < count; ++i) {
        IcoDirectoryEntry entry{};
        entry.width = static_cast<int>(reader.U8());
        entry.height = static_cast<int>(reader.U8());
        entry.colourCount = static_cast<int>(reader.U8());
        entry.reserved = static_cast<int>(reader.U8());
        entry.planes = static_cast<int>(reader.U16());
        entry.bitCount = static_cast<int>(reader.U16());
        entry.bytesInResource = reader.U32();
        entry.imageOffset = reader.U32();
        ico.entries.push_back(entry);
    }
    for (const IcoDirectoryEntry& entry : ico.entries) {
        ico.bitmaps.push_back(ReadBitmap(bytes, entry.imageOffset));
    }
    return ico;
}

}  // namespace keyloom::res
