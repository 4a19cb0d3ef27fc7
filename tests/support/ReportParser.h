// An abuse report as Python's e-mail parser reads it with its strict
// policy (tests/peers/parse_report.py): every value it prints, by name.
#pragma once

#include <map>
#include <string>

struct ParsedReport {
    std::string error;  // set when the parser refused the report or did not run
    std::map<std::string, std::string> values;
    // The value, or "" when the parser printed none by that name.
    std::string operator[](const std::string& name) const;
};

ParsedReport ParseReport(const std::string& data);

// Empty when the report parsed without defects as a feedback report of the
// three parts RFC 5965 names, in their order; else what is amiss.
std::string ArfShapeProblem(const ParsedReport& report);
