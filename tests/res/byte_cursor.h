#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

namespace keyloom::res {

// Reads bytes one after another, as the readers of the written formats take them apart; reading
// past the end throws std::out_of_range with the given message.
class ByteCursor {
  public:
    ByteCursor(std::span<const std::uint8_t> bytes, std::string endMessage)
        : bytes_(bytes), endMessage_(std::move(endMessage)) {}

    std::uint8_t Byte() {
        if (at_ >= bytes_.size()) {
            throw std::out_of_range(endMessage_);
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
    std::string endMessage_;
    std::size_t at_ = 0;
};

}  // namespace keyloom::res
