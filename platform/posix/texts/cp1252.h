#pragma once

namespace keyloom::posix {

// The byte of a character in Windows code page 1252, as WideCharToMultiByte gives it without
// best-fit mapping: 63 ("?") for a character the code page does not have.
int Cp1252Code(char32_t character);

}  // namespace keyloom::posix
