// The main window's logs: the report log file, the IP log file and the log
// pane, each written as the preferences in force allow; a text that cannot
// reach its file is told in a message box.
#pragma once

#include <wx/string.h>

class wxTextCtrl;
class wxWindow;

class FrameLogs {
public:
    // Where a text goes: bits, combinable.
    enum Destination { ToFile = 1, ToPane = 4 };

    FrameLogs(wxWindow& window, wxTextCtrl* pane, const wxString& configDir);

    // The report log file and/or the pane (when "display SMTP messages" is
    // on). No line end is added to the file; the pane's line gets one.
    void Write(const wxString& text, int destinations);
    // One line and CR LF to the IP log.
    void WriteIp(const wxString& line);
    // A line of the program's own to the pane, whatever the preferences.
    void Note(const wxString& text);
    // Text to the pane as it is, whatever the preferences.
    void AppendToPane(const wxString& text);
    // A line in the file (CR LF) and in the pane alike.
    void FileAndPaneLine(const wxString& text);
    // The logs at start: the banner to the report log file, the pane
    // emptied and given its first line. A wanted report log that then
    // still cannot be opened for reading and writing (a folder of that name
    // among them) is switched off until the user picks another name.
    void Start(const wxString& banner, const wxString& paneLine);

private:
    wxWindow& m_window;
    wxTextCtrl* m_pane;
    const wxString m_configDir;
};
