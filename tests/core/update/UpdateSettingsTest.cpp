/*
 * Checks, with configuration files in a temporary folder, that the version-check addresses and
 * download limits are read as written and that unusable values give way to the defaults.
 */
#include "core/update/UpdateSettings.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>

namespace {

TEST(UpdateSettings, ShipWithoutAVersionCheckAddress) {
    TempDir dir;
    wxFileConfig config("Vantrel", wxEmptyString, dir.File("Vantrel.ini"), wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    const VersionCheckAddresses addresses = ReadVersionCheckAddresses(config);
    EXPECT_EQ(addresses.address, "");
    EXPECT_EQ(addresses.downloadPage, "");
    // The blanks around the address are trimmed on reading, not on writing.
    config.Write("/VersionCheck/Address", "  https://example.org/latest  ");
    EXPECT_EQ(ReadVersionCheckAddresses(config).address, "https://example.org/latest");
}

TEST(UpdateSettings, ReadsTheDownloadBoundsAndFallsBackOnBadValues) {
    TempDir dir;
    WriteFileText(dir.File("Vantrel.ini"),
                  "[Download]\nConnectSeconds=5\nStallSeconds=0\nTotalSeconds=nonsense\nMaxBytes=1024\n");
    wxFileConfig config("Vantrel", wxEmptyString, dir.File("Vantrel.ini"), wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    const HttpLimits defaults;
    // Each entry falls back by itself: 5 is taken for connect although the other three are
    // refused.
    HttpLimits read = ReadHttpLimits(config);
    EXPECT_EQ(read.connect, std::chrono::seconds(5));
    EXPECT_EQ(read.stall, defaults.stall);
    EXPECT_EQ(read.total, defaults.total);
    EXPECT_EQ(read.maxBytes, defaults.maxBytes);  // below the least allowed

    // The upper bounds are inclusive. The maximum itself is accepted, and one second more gives
    // the default instead of being cut down to the maximum.
    config.Write("/Download/ConnectSeconds", kMaxConnectSeconds + 1);
    config.Write("/Download/StallSeconds", 7L);
    config.Write("/Download/TotalSeconds", kMaxDownloadSeconds);
    config.Write("/Download/MaxBytes", static_cast<long>(kMaxDownloadBytes));
    read = ReadHttpLimits(config);
    EXPECT_EQ(read.connect, defaults.connect);
    EXPECT_EQ(read.stall, std::chrono::seconds(7));
    EXPECT_EQ(read.total, std::chrono::seconds(kMaxDownloadSeconds));
    EXPECT_EQ(read.maxBytes, kMaxDownloadBytes);
}

}  // namespace
