#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom {

// The buffer protocols of the Win32 text queries, for answers held as UTF-8 texts, which each
// backend follows. None of them writes to the buffer unless the whole answer fits.

// A list of texts, each followed by a NUL, then one more NUL. Returns the list's length without
// that last NUL; when it does not fit, the length needed with it. 0 when the length cannot be
// counted in 32 bits.
std::uint32_t WriteTextList(const std::vector<std::string>& texts, std::uint32_t bufferLength,
                            char* buffer);

// A text and a NUL. Returns the text's length; when it does not fit, the length needed with the
// NUL. 0 when the length cannot be counted in 32 bits.
std::uint32_t WriteText(std::string_view text, char* buffer, std::uint32_t bufferLength);

// A text and a NUL into buffer[0, size), setting size to the text's length. When it does not
// fit, returns false and sets size to the length needed with the NUL; when that length cannot
// be counted in 32 bits, returns false and leaves size as it was.
bool WriteName(std::string_view name, char* buffer, std::uint32_t& size);

}  // namespace keyloom
