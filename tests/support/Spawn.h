// Starting the helper programs of the tests (peers, parsers, daemons).
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

// Starts program (looked up in PATH) with args, the test's environment
// with `environment` entries ("NAME=value") put in front of any of the same
// name, standard input from inputFile and standard output to outputFile
// (/dev/null when empty). The pid, or -1 when it could not be started.
pid_t SpawnProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& environment = {}, const std::string& inputFile = {},
                   const std::string& outputFile = {});
