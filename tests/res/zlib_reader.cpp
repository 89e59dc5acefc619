#include "tests/res/zlib_reader.h"

#include <stdexcept>

#include "tests/res/byte_cursor.h"

namespace keyloom::res {

StoredStream ReadStoredStream(std::span<const std::uint8_t> bytes) {
    ByteCursor cursor(bytes, "zlib stream ends early");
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
