// The command line and the default-route test of start-up.
#include "core/app/CommandLine.h"
#include "core/app/DefaultRoute.h"
#include "core/app/Version.h"
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

// A mistake leads to the same action as a request for help, so the mistaken flag is what tells
// "-x" from "-h". Help wins when "-v" and "-h" are both given, and after "--" a name that starts
// with a dash is taken as the input file. Rows that leave out the last fields expect no file and
// no mistake.
TEST(CommandLine, ChoosesUsageVersionOrRun) {
    const struct {
        std::vector<const char*> args;
        CommandLineAction action;
        const char* inputFile = "";
        bool mistaken = false;
    } cases[] = {
        {{}, CommandLineAction::Run},
        {{"-d", "3", "-s", "spam.eml"}, CommandLineAction::Run, "spam.eml"},
        {{"/tmp/Spam mail \xC3\xA9.eml"}, CommandLineAction::Run, "/tmp/Spam mail \xC3\xA9.eml"},
        {{"--", "-odd.eml"}, CommandLineAction::Run, "-odd.eml"},
        {{"-h"}, CommandLineAction::ShowUsage},
        {{"-?"}, CommandLineAction::ShowUsage},
        {{"--help"}, CommandLineAction::ShowUsage},
        {{"-x"}, CommandLineAction::ShowUsage, "", true},
        {{"-d", "high"}, CommandLineAction::ShowUsage, "", true},
        {{"one.eml", "two.eml"}, CommandLineAction::ShowUsage, "", true},
        {{"-v"}, CommandLineAction::ShowVersion},
        {{"-v", "-h"}, CommandLineAction::ShowUsage},
    };
    for (const auto& c : cases) {
        wxArrayString args;
        // The program's name takes the first place, as in argv, so the row's own arguments start
        // at index 1.
        args.Add("Vantrel");
        for (const char* arg : c.args)
            args.Add(wxString::FromUTF8(arg));
        SCOPED_TRACE(wxJoin(args, ' ').utf8_string());
        const CommandLineOutcome outcome = ParseCommandLine(args, "Vantrel");
        EXPECT_EQ(outcome.action, c.action);
        EXPECT_EQ(outcome.mistaken, c.mistaken);
        EXPECT_EQ(outcome.inputFile, wxString::FromUTF8(c.inputFile));
        // Checked by action alone, so a mistaken command line must bring the help text too.
        if (c.action == CommandLineAction::ShowUsage) {
            EXPECT_TRUE(outcome.text.Contains("displays help on the command line parameters")) << outcome.text;
        }
        if (c.action == CommandLineAction::ShowVersion) {
            EXPECT_EQ(outcome.text, wxString::Format("Vantrel, 2007 Version %d.%d - Build: %d, ", g_versionMajor,
                                                     g_versionMinor, g_versionBuild) +
                                        BuildDateText());
        }
    }
}

TEST(CommandLine, BuildDateHasTheMonthDayYearForm) {
    // Each ? matches exactly one character, so two patterns are needed: "Dec 5 2026" fits the
    // first and "Apr 13 2015" the second.
    EXPECT_TRUE(BuildDateText().Matches("??? ? ????") || BuildDateText().Matches("??? ?? ????"))
        << BuildDateText();
}

// The destination is the second column, in hexadecimal with the lowest byte first on this kind of
// table: 0000A8C0 is 192.168.0.0. That row has a gateway of zero, so a search in the wrong column
// would take it for a default route and fail the second check. A header alone, an empty text and
// lines with too few columns must all give false.
TEST(DefaultRoute, FoundOnlyForADestinationOfZero) {
    const char* header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    EXPECT_TRUE(RouteTableHasDefault(wxString(header) +
                                     "eth0\t0000A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
                                     "eth0\t00000000\t0100A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"));
    EXPECT_FALSE(RouteTableHasDefault(wxString(header) +
                                      "eth0\t0000A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"));
    EXPECT_FALSE(RouteTableHasDefault(header));
    EXPECT_FALSE(RouteTableHasDefault(""));
    EXPECT_FALSE(RouteTableHasDefault("garbage\nnot a table\n\t\n"));
}

// The kernel's table reports a size of zero: it is read to its end all the same.
TEST(DefaultRoute, ReadsThisMachinesRoutingTable) {
    std::ifstream file("/proc/net/route");
    std::ostringstream table;
    table << file.rdbuf();
    // The expected value comes from the same table, so the test holds with or without a default
    // route. Should the file not open, the text stays empty, which counts as no route.
    EXPECT_EQ(HasDefaultRoute(), RouteTableHasDefault(table.str())) << table.str();
}
