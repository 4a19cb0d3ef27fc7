// A fresh folder below /tmp, removed with everything in it when the object
// goes out of scope. Tests keep their configuration and logs there.
#pragma once

#include <wx/string.h>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const wxString& Path() const { return m_path; }
    // Path of a file or folder inside this one.
    wxString File(const wxString& name) const;

private:
    wxString m_path;
};

// Reads a whole file as UTF-8; empty when it cannot be read.
wxString ReadFileText(const wxString& path);
// Replaces a file's content with UTF-8 text.
bool WriteFileText(const wxString& path, const wxString& text);
