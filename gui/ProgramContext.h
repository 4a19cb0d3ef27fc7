// What the windows that live as long as the program (the main window and
// the features it owns) need of the program that runs them: the folder of
// its files, the configuration object, the abuse strings, and the moment
// the settings are written. The application object provides it; no window
// asks the application object itself.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxConfigBase;

class ProgramContext {
public:
    // The configuration folder, without a trailing separator.
    virtual const wxString& GetConfigDir() const = 0;
    // The configuration object; null only once the program has ended.
    virtual wxConfigBase* GetConfig() const = 0;
    // The strings the WhoIs results highlight as abuse contacts.
    virtual const wxArrayString& GetAbuseStrings() const = 0;
    // Puts new abuse strings in force and stores them at once.
    virtual void SetAbuseStrings(const wxArrayString& strings) = 0;
    // Writes every preference in force to the configuration file.
    virtual void SaveSettings() = 0;
    // True once the desktop session ends: the state was saved then.
    virtual bool IsSessionEnding() const = 0;

protected:
    ~ProgramContext() = default;
};
