// The registry file in the configuration folder: its path, and the copy
// of the registry shipped with the program that stands in for it until
// the first update, so "Default - IANA" works from the first start.
#pragma once

#include <wx/string.h>

// The file `IANA/DataFile` names in the folder; empty when the name is not
// a bare file name (it may not point anywhere else).
wxString RegistryFilePath(const wxString& configDir, const wxString& dataFileName);

// Copies shippedFile to the registry file when that is missing. True when
// the registry file exists afterwards.
bool EnsureRegistryFile(const wxString& configDir, const wxString& dataFileName, const wxString& shippedFile);

// The name of the registry file the program ships.
extern const char* const kShippedRegistryName;
