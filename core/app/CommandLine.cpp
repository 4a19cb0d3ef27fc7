#include "core/app/CommandLine.h"

#include "core/app/Version.h"

#include <wx/cmdline.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgout.h>

#include <string>
#include <vector>

namespace {

class DiscardedOutput : public wxMessageOutput {
public:
    void Output(const wxString&) override {}
};

}  // namespace

CommandLineOutcome ParseCommandLine(const wxArrayString& args, const wxString& appName) {
    const wxString helpText = _("displays help on the command line parameters");
    const wxCmdLineEntryDesc table[] = {
        {wxCMD_LINE_SWITCH, "h", "help", helpText.utf8_str(), wxCMD_LINE_VAL_NONE, wxCMD_LINE_OPTION_HELP},
        {wxCMD_LINE_SWITCH, "?", "help", helpText.utf8_str(), wxCMD_LINE_VAL_NONE, wxCMD_LINE_OPTION_HELP},
        {wxCMD_LINE_SWITCH, "v", "version", _("print version").utf8_str(), wxCMD_LINE_VAL_NONE, 0},
        {wxCMD_LINE_OPTION, "d", "debug", _("specify a debug level").utf8_str(), wxCMD_LINE_VAL_NUMBER, 0},
        {wxCMD_LINE_PARAM, nullptr, nullptr, _("input file").utf8_str(), wxCMD_LINE_VAL_STRING,
         wxCMD_LINE_PARAM_OPTIONAL},
        {wxCMD_LINE_SWITCH, "s", "silent", _("disables the GUI").utf8_str(), wxCMD_LINE_VAL_NONE, 0},
        {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0},
    };

    std::vector<std::wstring> storage(args.begin(), args.end());
    std::vector<wchar_t*> argv;
    for (std::wstring& arg : storage)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    wxCmdLineParser parser(table);
    parser.SetCmdLine(static_cast<int>(storage.size()), argv.data());

    CommandLineOutcome outcome;
    int result = 0;
    {
        // The usage text says it all: the parser's own complaints are dropped.
        DiscardedOutput discard;
        wxMessageOutput* previous = wxMessageOutput::Set(&discard);
        wxLogNull quiet;
        result = parser.Parse(false);
        wxMessageOutput::Set(previous);
    }
    if (result != 0 || parser.Found("h") || parser.Found("?")) {
        outcome.action = CommandLineAction::ShowUsage;
        outcome.mistaken = result != 0 && !parser.Found("h") && !parser.Found("?");
        outcome.text = parser.GetUsageString();
    } else if (parser.Found("v")) {
        outcome.action = CommandLineAction::ShowVersion;
        outcome.text = wxString::Format(_("%s, 2007 Version %d.%d - Build: %d, %s"), appName, g_versionMajor,
                                        g_versionMinor, g_versionBuild, BuildDateText());
    } else if (parser.GetParamCount() > 0) {
        outcome.inputFile = parser.GetParam(0);
    }
    return outcome;
}
