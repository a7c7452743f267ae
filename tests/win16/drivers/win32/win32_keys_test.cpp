// The Win32 backend's key map: Windows' key codes as the platform's.
#include "win16/drivers/win32/win32_keys.h"

#include <gtest/gtest.h>

#include "win16/backend/virtual_keys.h"

namespace {

using win16::backend::PlatformVirtualKey;

// Windows' own codes of these keys, written out: the platform's must be the same numbers.
TEST(Win32Keys, WindowsCodesAreThePlatforms) {
    const struct {
        unsigned windows;
        unsigned platform;
    } keys[] =
        {
            {0x0D, VK_RETURN},  {0x1B, VK_ESCAPE}, {0x09, VK_TAB},   {0x08, VK_BACK},    {0x10, VK_SHIFT},
            {0x11, VK_CONTROL}, {0x12, VK_MENU},   {0x20, VK_SPACE}, {0x25, VK_LEFT},    {0x28, VK_DOWN},
            {0x2E, VK_DELETE},  {0x70, VK_F1},     {0x73, VK_F4},    {0x79, VK_F10},     {'A', 'A'},
            {'0', '0'},         {0xBA, VK_OEM_1},  {0xDE, VK_OEM_7}, {0x60, VK_NUMPAD0}, {0x5B, VK_LWIN},
            {0x5C, VK_LWIN},  // the right Windows key counts as the left, as in the X11 backend
        };
    for (const auto& k : keys) EXPECT_EQ(PlatformVirtualKey(k.windows), k.platform) << std::hex << k.windows;
}

}  // namespace
