#include "support/ReportParser.h"

#include "support/PeerProcess.h"
#include "support/Spawn.h"

#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include <wx/base64.h>
#include <wx/filename.h>

std::string ParsedReport::operator[](const std::string& name) const {
    const auto found = values.find(name);
    return found == values.end() ? std::string() : found->second;
}

ParsedReport ParseReport(const std::string& data) {
    ParsedReport parsed;
    char pattern[] = "/tmp/vantrel-report-XXXXXX";
    if (!mkdtemp(pattern)) {
        parsed.error = "no temporary folder";
        return parsed;
    }
    const std::string folder = pattern;
    std::ofstream(folder + "/report.eml", std::ios::binary) << data;
    const std::string peers = VANTREL_TEST_PEERS_DIR;
    const pid_t pid = SpawnProgram("/usr/bin/python3", {"-W", "ignore", peers + "/parse_report.py", folder + "/report.eml"},
                                   {}, {}, folder + "/parsed.txt");
    int status = 0;
    const bool ran = pid > 0 && waitpid(pid, &status, 0) == pid;
    const std::string output = ReadPeerFile(folder + "/parsed.txt");
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    if (!ran || output.empty()) {
        parsed.error = "the parser did not run";
        return parsed;
    }
    std::istringstream lines(output);
    for (std::string name, encoded; lines >> name;) {
        std::getline(lines, encoded);
        const wxMemoryBuffer bytes = wxBase64Decode(wxString(encoded).Trim(false));
        parsed.values[name] = std::string(static_cast<const char*>(bytes.GetData()), bytes.GetDataLen());
    }
    parsed.error = parsed["error"];
    return parsed;
}

std::string ArfShapeProblem(const ParsedReport& report) {
    if (!report.error.empty())
        return report.error;
    const std::pair<const char*, const char*> expected[] = {
        {"defects", ""},
        {"contentType", "multipart/report"},
        {"reportType", "feedback-report"},
        {"parts", "3"},
        {"part0", "text/plain"},
        {"part1", "message/feedback-report"},
        {"part2", "message/rfc822"},
    };
    std::string problem;
    for (const auto& [name, value] : expected)
        if (report[name] != value)
            problem += std::string(name) + " is \"" + report[name] + "\", not \"" + value + "\"\n";
    return problem;
}
