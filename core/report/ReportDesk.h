// The abuse desks a spam is reported to, each asked to act on something
// else: the network that sent it, a network that hosts a site it
// advertises, the registrar of a domain it advertises. Each desk gets a
// report of its own.
#pragma once

#include <wx/string.h>

#include <vector>

enum class ReportKind {
    SourceNetwork,   // this spam was sent from your network
    HostingNetwork,  // a site on your network is advertised in spam
    Registrar,       // a domain registered with you is advertised in spam
};

struct ReportDesk {
    ReportKind kind = ReportKind::SourceNetwork;
    std::vector<wxString> to;  // the desk's bare addresses
    wxString name;             // the network's or the registrar's name, as its registry gives it
    // The address the report is about: the source's, or the hosting
    // network's address of the sites; empty for a registrar.
    wxString address;
    wxString domain;             // the registered domain (a registrar's desk), as it is looked up
    std::vector<wxString> urls;  // whole, as they lead to the sites the desk is asked to act on
};

// "the source network", "the hosting network", "the registrar": the kind
// as the user reads it in the outcome of a send.
wxString KindName(ReportKind kind);

// The subject of a site's report, which the user's subjects (written for
// the source network) do not fit: what is advertised, defanged. Empty for
// the source network.
wxString DeskSubject(const ReportDesk& desk);
