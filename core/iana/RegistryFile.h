// The registry files in the configuration folder: their paths, their
// names in the settings, and the copies of the registries shipped with the
// program that stand in for them until the first update, so "Default -
// IANA" works from the first start.
#pragma once

#include <wx/string.h>

class wxConfigBase;

// The file a registry setting names in the folder; empty when the name is
// not a bare file name (it may not point anywhere else).
wxString RegistryFilePath(const wxString& configDir, const wxString& dataFileName);

// Copies shippedFile to the registry file when that is missing. True when
// the registry file exists afterwards.
bool EnsureRegistryFile(const wxString& configDir, const wxString& dataFileName, const wxString& shippedFile);

// The names of the registry files the program ships: IPv4 address space
// and IPv6 unicast assignments.
extern const char* const kShippedRegistryName;
extern const char* const kShippedRegistry6Name;

// The IPv6 registry's settings, in [IANA] beside the IPv4 ones:
//   DataFile6  its file in the configuration folder (default the shipped name)
//   URL6       where the update check downloads it (default IANA's address)
// An empty value gives the default.
wxString ReadIpv6DataFile(const wxConfigBase& config);
void StoreIpv6DataFile(wxConfigBase& config, const wxString& fileName);
wxString ReadIpv6RegistryUrl(const wxConfigBase& config);
extern const char* const kIpv6RegistryUrl;
