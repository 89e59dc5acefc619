#include "platform/posix/drive_kind/disk_facts.h"

namespace keyloom::posix {
namespace {

// sysfs attributes end with a newline.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// SCSI peripheral device type of CD/DVD drives (TYPE_ROM).
constexpr std::string_view kScsiTypeRom = "5";

}  // namespace

DiskFacts DiskFactsFromSysfs(std::string_view diskName, std::string_view removableText,
                             std::string_view scsiTypeText) {
    DiskFacts facts;
    facts.removable = Trimmed(removableText) == "1";
    facts.optical = diskName.starts_with("sr") || Trimmed(scsiTypeText) == kScsiTypeRom;
    return facts;
}

}  // namespace keyloom::posix
