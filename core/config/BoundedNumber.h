// Limits and time-outs that live in the configuration file outside the
// preferences table. People edit them by hand, so a value that is missing,
// not a whole number or outside what the program can work with falls back
// to the built-in default rather than being half-used.
#pragma once

#include <wx/string.h>

#include <chrono>

class wxConfigBase;

// The whole number stored under `key` when it lies in [low, high]
// (surrounding spaces allowed), else `fallback`.
long ReadBoundedNumber(const wxConfigBase& config, const wxString& key, long low, long high, long fallback);

// The same for a number of seconds.
std::chrono::seconds ReadBoundedSeconds(const wxConfigBase& config, const wxString& key, long low, long high,
                                        std::chrono::seconds fallback);
