// Test program for the display-free library: wxBase only, no display.
#include "core/net/CurlGlobal.h"

#include <gtest/gtest.h>
#include <wx/init.h>

int main(int argc, char** argv) {
    const CurlGlobalScope curl;
    testing::InitGoogleTest(&argc, argv);
    wxInitializer initializer(argc, argv);
    if (!initializer.IsOk())
        return 1;
    return RUN_ALL_TESTS();
}
