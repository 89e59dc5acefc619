#pragma once

#include <string_view>

namespace keyloom::posix {

// What sysfs says about the whole disk that a block device belongs to.
struct DiskFacts {
    bool removable = false;
    bool optical = false;
};

// Reads the facts from the disk's kernel name ("sda", "sr0"), the text of its "removable"
// attribute and the text of its "device/type" attribute (the SCSI peripheral type, empty for
// disks that are not SCSI).
DiskFacts DiskFactsFromSysfs(std::string_view diskName, std::string_view removableText,
                             std::string_view scsiTypeText);

}  // namespace keyloom::posix
