#include "tests/support/fake_machine.h"

namespace keyloom::testing {

void SetUpMachine(FakePlatform& platform) {
    platform.version =
        OsVersionInfo{.majorVersion = 10, .minorVersion = 0, .buildNumber = 19045, .platformId = 2};
    platform.userName = "ada";
    platform.windowsDirectory = "C:\\WINDOWS";
    platform.systemDirectory = "C:\\WINDOWS\\system32";
    platform.tempPath = "C:\\TEMP\\";
    platform.keyboardType = 4;
    platform.functionKeys = 12;
    platform.computerName = "WORKSTATION";
    platform.systemInfo = {
        .activeProcessorMask = 255, .numberOfProcessors = 8, .processorType = 586};
    // Half a kilobyte over 8 GiB free: the report rounds it to the even kilobyte.
    platform.memory = {
        .memoryLoad = 37, .totalPhys = 17'179'869'184, .availPhys = 8'589'934'592 + 512};
    platform.driveRoots = {"C:\\", "A:\\", "Z:\\"};
    platform.driveTypes = {{"C:\\", drive_type::kFixed},
                           {"A:\\", drive_type::kRemovable},
                           {"Z:\\", drive_type::kUnknown}};
    platform.diskSpace = {
        {"C:\\", {.freeBytesAvailable = 123'456'789'012, .totalBytes = 500'107'862'016}},
        {"Z:\\", {.freeBytesAvailable = 65'536, .totalBytes = 1'048'576}}};
    platform.volumeLabels = {{"C:\\", "SYSTEM"}, {"A:\\", ""}, {"Z:\\", ""}};
    platform.volumeSerials = {{"C:\\", 0x00001234}, {"A:\\", 0xDEADBEEF}};
}

}  // namespace keyloom::testing
