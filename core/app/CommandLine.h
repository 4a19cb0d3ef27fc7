// The command line: usage and version output, and a message file to open
// at start; the other options are accepted and have no effect.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

enum class CommandLineAction { Run, ShowUsage, ShowVersion };

struct CommandLineOutcome {
    CommandLineAction action = CommandLineAction::Run;
    // Switches or parameters that were not understood: the usage is the answer.
    bool mistaken = false;
    wxString text;       // the usage text or the version text to show
    wxString inputFile;  // the message file to open at start, as given; may be empty
};

// args[0] is the program itself.
CommandLineOutcome ParseCommandLine(const wxArrayString& args, const wxString& appName);
