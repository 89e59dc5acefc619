#include "platform/posix/volume/volume_serial.h"

#include <gtest/gtest.h>

#include <optional>

namespace keyloom::posix {
namespace {

TEST(SerialFromUuid, ReadsTheIdsOfEachFilesystemKind) {
    struct Case {
        const char* uuid;
        std::optional<std::uint32_t> serial;
    };
    const Case cases[] = {
        {"1A2B-3C4D", 0x1A2B3C4Du},                             // FAT
        {"0000-0012", 0x00000012u},                             // FAT, leading zeros
        {"F00D-BEEF", 0xF00DBEEFu},                             // top bit set
        {"c0de-cafe", 0xC0DECAFEu},                             // lower case
        {"64C3C9B2C3C97E2E", 0xC3C97E2Eu},                      // NTFS: the low half
        {"0123456789abcdef", 0x89ABCDEFu},                      // NTFS, lower case
        {"3f1e5c2a-7b4d-4e8f-9a10-2b3c4d5e6f70", 0x3F1E5C2Au},  // ext4
        {"0000002a-0000-0000-0000-000000000000", 0x0000002Au},
        {"2023-04-18-10-22-31-00", 0x20230418u},  // ISO 9660 creation time
        {"12345678", 0x12345678u},
        {"0123456789abcde", 0x01234567u},  // 15 digits: no NTFS serial, read as a UUID
        {"0123456789abcdefa", 0x01234567u},
        {"", std::nullopt},
        {"1A2B-3C", std::nullopt},
        {"1A2B-3C4G", std::nullopt},
        {"not-a-uuid", std::nullopt},
        {"0123456789ABCDEF", 0x89ABCDEFu},
        {" 1A2B-3C4D", std::nullopt},
        {"--------", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SerialFromUuid(c.uuid), c.serial) << c.uuid;
    }
}

}  // namespace
}  // namespace keyloom::posix
