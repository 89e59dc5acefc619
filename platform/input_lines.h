#pragma once

#include <cstddef>
#include <functional>

#include "platform/console_input.h"

namespace keyloom {

// What one read of a byte from an input gave.
enum class ByteRead { Byte, End, Failed };

// One line from a source of bytes read one at a time: up to and including its LF, which is
// dropped together with one CR before it. The end of the input also ends a line, and a CR
// just before it is dropped too. More than `limit` bytes before the line end make it TooLong.
InputLine ReadLineOfBytes(const std::function<ByteRead(char&)>& nextByte, std::size_t limit);

}  // namespace keyloom
