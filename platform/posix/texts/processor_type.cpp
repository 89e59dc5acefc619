/*
 * Maps machine names to processor type constants by exact, case-sensitive comparison, so "X86_64"
 * gives 0 just as an unlisted architecture does; i586 and i686 share one number.
 */
#include "platform/posix/texts/processor_type.h"

#include "platform/platform.h"

namespace keyloom::posix {

std::uint32_t ProcessorTypeFromMachine(std::string_view machine) {
    if (machine == "i386") {
        return processor_type::kIntel386;
    }
    if (machine == "i486") {
        return processor_type::kIntel486;
    }
    if (machine == "i586" || machine == "i686") {
        return processor_type::kIntelPentium;
    }
    if (machine == "x86_64" || machine == "amd64") {
        return processor_type::kAmdX8664;
    }
    if (machine == "ia64") {
        return processor_type::kIntelIa64;
    }
    return 0;
}

}  // namespace keyloom::posix
