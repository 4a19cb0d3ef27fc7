#include "app/MyApp.h"
#include "core/net/CurlGlobal.h"

#include "core/app/CommandLine.h"
#include "gui/DesktopDisplay.h"

#include <wx/filename.h>

#include <cstdio>

namespace {

// The exit status of a run that only answered its command line.
int AnswerStatus(const CommandLineOutcome& outcome) { return outcome.mistaken ? 2 : 0; }

}  // namespace

int main(int argc, char** argv) {
    const CurlGlobalScope curl;
    // Asked only for the usage or the version, with no desktop to show a
    // window on, the answer goes to standard output: the toolkit would end
    // the program before it could give one.
    wxArrayString args;
    for (int i = 0; i < argc; ++i)
        args.Add(wxString::FromUTF8(argv[i]));
    const CommandLineOutcome outcome =
        ParseCommandLine(args, argc > 0 ? wxFileName(args[0]).GetName() : wxString("Vantrel"));
    const bool answersOnly = outcome.action != CommandLineAction::Run;
    if (answersOnly && !DisplayAnswers()) {
        std::fputs((outcome.text.EndsWith("\n") ? outcome.text : outcome.text + "\n").utf8_str(), stdout);
        return AnswerStatus(outcome);
    }
    wxApp::SetInstance(new MyApp);
    const int status = wxEntry(argc, argv);
    if (MyApp::FileHandedOver())
        return 0;
    return answersOnly && MyApp::CommandLineAnswered() ? AnswerStatus(outcome) : status;
}
