#include "core/smtp/SmtpTimeouts.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>

namespace {

TEST(SmtpTimeouts, ReadsTheSettingsAndFallsBackOnBadValues) {
    TempDir dir;
    WriteFileText(dir.File("Vantrel.ini"),
                  "[SmtpTimeout]\nConnect=5\nReply=nonsense\nDataEnd=0\n");
    wxFileConfig config("Vantrel", wxEmptyString, dir.File("Vantrel.ini"), wxEmptyString,
                        wxCONFIG_USE_LOCAL_FILE);
    const SmtpTimeouts defaults;
    const SmtpTimeouts read = ReadSmtpTimeouts(config);
    EXPECT_EQ(read.connect, std::chrono::seconds(5));
    EXPECT_EQ(read.reply, defaults.reply);
    EXPECT_EQ(read.dataEnd, defaults.dataEnd);

    config.Write("/SmtpTimeout/Reply", 999999L);
    config.Write("/SmtpTimeout/DataEnd", 300L);
    EXPECT_EQ(ReadSmtpTimeouts(config).reply, defaults.reply);
    EXPECT_EQ(ReadSmtpTimeouts(config).dataEnd, std::chrono::seconds(300));
}

}  // namespace
