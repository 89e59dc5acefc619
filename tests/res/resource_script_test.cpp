#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keyloom_version.h"
#include "res/icons.h"

// The compiled resource script is linked into this test program as into keyloom.exe, so the
// program reads its own resources the way Explorer reads the program's.
namespace {

std::vector<BYTE> VersionBlock() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    DWORD ignored = 0;
    std::vector<BYTE> block(GetFileVersionInfoSizeW(path, &ignored));
    if (block.empty() ||
        !GetFileVersionInfoW(path, 0, static_cast<DWORD>(block.size()), block.data())) {
        return {};
    }
    return block;
}

std::wstring VersionString(std::vector<BYTE>& block, const wchar_t* name) {
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), key.c_str(), &value, &length) || length == 0) {
        return {};
    }
    return std::wstring(static_cast<const wchar_t*>(value));
}

std::string Resource(LPCWSTR type, int id) {
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), type);
    if (found == nullptr) {
        return {};
    }
    const auto* data = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    return std::string(data, SizeofResource(nullptr, found));
}

#pragma pack(push, 2)
struct GroupIconHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
struct GroupIconEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

BOOL CALLBACK FirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR first) {
    *reinterpret_cast<LPWSTR*>(first) = name;
    return FALSE;
}

TEST(ResourceScript, VersionInformationNamesKeyloom100001InUsEnglishUnicode) {
    std::vector<BYTE> block = VersionBlock();
    ASSERT_FALSE(block.empty());
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // The four numbers: major, minor, 0, build.
    const DWORD high = (KEYLOOM_VERSION_MAJOR << 16) | KEYLOOM_VERSION_MINOR;
    const DWORD low = KEYLOOM_VERSION_BUILD;
    EXPECT_EQ(fixed->dwFileVersionMS, high);
    EXPECT_EQ(fixed->dwFileVersionLS, low);
    EXPECT_EQ(fixed->dwProductVersionMS, high);
    EXPECT_EQ(fixed->dwProductVersionLS, low);

    const std::pair<const wchar_t*, const wchar_t*> kStrings[] = {
        {L"ProductName", L"Keyloom"},
        {L"InternalName", L"Keyloom"},
        {L"FileVersion", L"" KEYLOOM_VERSION_TEXT},
        {L"ProductVersion", L"" KEYLOOM_VERSION_TEXT},
        // The author and copyright lines of the splash and About windows; the sign is one
        // character, as the resource compiler reads the script in UTF-8.
        {L"CompanyName", L"The Keyloom team"},
        {L"LegalCopyright", L"Copyright \u00A9 2026"},
    };
    for (const auto& [name, expected] : kStrings) {
        EXPECT_EQ(VersionString(block, name), expected) << static_cast<const void*>(name);
    }

    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
    ASSERT_GE(length, 4u);
    EXPECT_EQ(translation[0], 0x0409);
    EXPECT_EQ(translation[1], 1200);
}

TEST(ResourceScript, FirstIconIsTheApplicationsThenTheSystemInformationIcon) {
    LPWSTR first = nullptr;
    EnumResourceNamesW(nullptr, RT_GROUP_ICON, FirstName, reinterpret_cast<LONG_PTR>(&first));
    ASSERT_TRUE(IS_INTRESOURCE(first));
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(first), 1u);

    const std::pair<int, const keyloom::res::Icon*> kIcons[] = {
        {1, &keyloom::res::kApplicationIcon}, {2, &keyloom::res::kSystemInfoIcon}};
    for (const auto& [id, icon] : kIcons) {
        const std::string group = Resource(RT_GROUP_ICON, id);
        ASSERT_GE(group.size(), sizeof(GroupIconHeader)) << id;
        const auto* header = reinterpret_cast<const GroupIconHeader*>(group.data());
        ASSERT_EQ(header->count, icon->images.size()) << id;
        const auto* entries =
            reinterpret_cast<const GroupIconEntry*>(group.data() + sizeof(GroupIconHeader));
        for (std::size_t i = 0; i < icon->images.size(); ++i) {
            EXPECT_EQ(entries[i].width, icon->images[i].size) << id;
        }
    }
}

TEST(ResourceScript, ManifestAsksForPerMonitorDpiCommonControlsSixAndWindowsSevenToTen) {
    const std::string manifest = Resource(RT_MANIFEST, 1);
    ASSERT_FALSE(manifest.empty());
    const char* kNeeded[] = {
        "PerMonitorV2", "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // Windows 10 and 11
        "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // Windows 7
    };
    for (const char* needed : kNeeded) {
        EXPECT_NE(manifest.find(needed), std::string::npos) << needed;
    }
    // Windows Vista lacks calls the program makes.
    EXPECT_EQ(manifest.find("{e2011457-1546-43c5-a5fe-008deee3d3f0}"), std::string::npos);
}

}  // namespace
