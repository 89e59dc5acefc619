#include "toolkit/win32/gdi_objects.h"

#include <gtest/gtest.h>

#include <utility>

namespace keyloom::toolkit::win32 {
namespace {

bool Exists(HGDIOBJ object) {
    return GetObjectType(object) != 0;
}

TEST(GdiObjects, AnOwnerDeletesItsObjectOnceWhenItGoesWhereverItWasMoved) {
    const HBRUSH brush = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    ASSERT_TRUE(Exists(brush));
    {
        OwnedBrush first(brush);
        OwnedBrush second = std::move(first);
        EXPECT_FALSE(first);
        EXPECT_EQ(second.Get(), brush);
        EXPECT_TRUE(Exists(brush));
    }
    EXPECT_FALSE(Exists(brush));
}

TEST(GdiObjects, AnOwnerGivenAnotherObjectDeletesTheOneItHeld) {
    const HBRUSH held = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    const HBRUSH given = CreateSolidBrush(RGB(0x65, 0x43, 0x21));
    OwnedBrush owner(held);
    owner = OwnedBrush(given);
    EXPECT_FALSE(Exists(held));
    EXPECT_TRUE(Exists(given));
    EXPECT_EQ(owner.Get(), given);
}

TEST(GdiObjects, ASelectionPutsBackTheObjectItReplacedWhenItGoes) {
    const HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    const HGDIOBJ before = GetCurrentObject(dc, OBJ_PEN);
    const OwnedPen pen(CreatePen(PS_SOLID, 1, RGB(0x12, 0x34, 0x56)));
    {
        const ScopedSelection selected(dc, pen.Get());
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen.Get());
    }
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), before);
    DeleteDC(dc);
}

}  // namespace
}  // namespace keyloom::toolkit::win32
