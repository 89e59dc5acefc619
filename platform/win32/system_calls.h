#pragma once

#include <windows.h>

namespace keyloom::win32 {

// The Win32 calls through which Win32Platform asks the system, one pointer each, the system's
// own unless a test puts a failing one in its place. A call through one of them costs what the
// call of an imported function costs anyway: a load of its address and an indirect call.
struct SystemCalls {
    decltype(&::GetLogicalDriveStringsA) GetLogicalDriveStringsA = &::GetLogicalDriveStringsA;
    decltype(&::GetDriveTypeA) GetDriveTypeA = &::GetDriveTypeA;
    decltype(&::GetDiskFreeSpaceExA) GetDiskFreeSpaceExA = &::GetDiskFreeSpaceExA;
    decltype(&::GetVolumeInformationA) GetVolumeInformationA = &::GetVolumeInformationA;
    decltype(&::GlobalMemoryStatusEx) GlobalMemoryStatusEx = &::GlobalMemoryStatusEx;
    decltype(&::GetSystemInfo) GetSystemInfo = &::GetSystemInfo;
#ifdef _MSC_VER
#pragma warning(push)
#pragma warning(disable : 4996)  // the report wants what the system tells this very call
#endif
    decltype(&::GetVersionExA) GetVersionExA = &::GetVersionExA;
#ifdef _MSC_VER
#pragma warning(pop)
#endif
    decltype(&::GetKeyboardType) GetKeyboardType = &::GetKeyboardType;
    decltype(&::GetTempPathA) GetTempPathA = &::GetTempPathA;
    decltype(&::GetSystemDirectoryA) GetSystemDirectoryA = &::GetSystemDirectoryA;
    decltype(&::GetWindowsDirectoryA) GetWindowsDirectoryA = &::GetWindowsDirectoryA;
    decltype(&::GetComputerNameA) GetComputerNameA = &::GetComputerNameA;
    decltype(&::GetUserNameA) GetUserNameA = &::GetUserNameA;
    decltype(&::GetCurrentDirectoryA) GetCurrentDirectoryA = &::GetCurrentDirectoryA;
    decltype(&::SetCurrentDirectoryA) SetCurrentDirectoryA = &::SetCurrentDirectoryA;
};

}  // namespace keyloom::win32
