#include "support/TempDir.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <cstdlib>
#include <stdexcept>

TempDir::TempDir() {
    char pattern[] = "/tmp/vantrel-test-XXXXXX";
    if (!mkdtemp(pattern))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }

wxString TempDir::File(const wxString& name) const {
    return m_path + wxFileName::GetPathSeparator() + name;
}

wxString ReadFileText(const wxString& path) {
    wxFFile file(path, "rb");
    wxString text;
    if (!file.IsOpened() || !file.ReadAll(&text, wxConvUTF8))
        return wxString();
    return text;
}

bool WriteFileText(const wxString& path, const wxString& text) {
    // wxFile, not wxFFile: after a failed Close() wxFFile's destructor
    // closes the same FILE* again.
    wxFile file(path, wxFile::write);
    return file.IsOpened() && file.Write(text, wxConvUTF8) && file.Close();
}
