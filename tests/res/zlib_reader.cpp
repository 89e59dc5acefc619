#include "tests/res/zlib_reader.h"

#include <stdexcept>

namespace keyloom::res {
namespace {

class Cursor {
  public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t Byte() {
        if (at_ >= bytes_.size()) {
            throw std::out_of_range("zlib stream ends early");
        }
        return bytes_[at_++];
    }

    unsigned Little16() {
        const unsigned low = Byte();
        return low | (static_cast<unsigned>(Byte()) << 8);
    }

    std::uint32_t Big32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value = (value << 8) | Byte();
        }
        return value;
    }

    std::size_t Left() const { return bytes_.size() - at_; }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

}  // namespace

StoredStream ReadStoredStream(std::span<const std::uint8_t> bytes) {
    Cursor cursor(bytes);
    StoredStream stream{};
    stream.compressionMethod = cursor.Byte();
    stream.flags = cursor.Byte();
    stream.lengthsComplemented = true;
    bool last = false;
    while (!last) {
        const std::uint8_t header = cursor.Byte();
        if ((header & 0x06) != 0) {
            throw std::invalid_argument("a deflate block that is not stored");
        }
        last = (header & 0x01) != 0;
        const unsigned length = cursor.Little16();
        const unsigned complement = cursor.Little16();
        stream.lengthsComplemented = stream.lengthsComplemented && (length ^ complement) == 0xFFFF;
        stream.blockLengths.push_back(length);
        stream.lastFlags.push_back(last);
        for (unsigned i = 0; i < length; ++i) {
            stream.data.push_back(cursor.Byte());
        }
    }
    stream.adler32 = cursor.Big32();
    stream.unreadBytes = cursor.Left();
    return stream;
}

}  // namespace keyloom::res
