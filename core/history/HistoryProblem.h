// Why the report history cannot be used, as a value: the program goes on
// without it, and reports and logs do not depend on it.
#pragma once

#include "core/history/SqliteDatabase.h"

#include <wx/string.h>

struct HistoryProblem {
    enum class Kind {
        Damaged,     // the file is no database, or a broken one
        Locked,      // another program held it past the wait
        Unwritable,  // the file or its folder cannot be written
        Newer,       // written by a later version of the program, which knows its layout
        Failed,      // any other refusal of SQLite's
    };
    Kind kind = Kind::Failed;
    wxString detail;  // SQLite's own words, for the log
};

// The kind of problem SQLite's result code stands for, with its words.
HistoryProblem ProblemOf(const SqliteError& error);

// One sentence for the user: what is wrong and that reports go on without it.
wxString DescribeHistoryProblem(const HistoryProblem& problem, const wxString& path);
