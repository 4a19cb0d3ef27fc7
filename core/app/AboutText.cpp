#include "core/app/AboutText.h"

#include "core/app/Version.h"

#include <wx/intl.h>
#include <wx/version.h>

AboutFacts ThisBuildFacts(const wxString& appName, const wxString& configDir) {
    AboutFacts facts;
    facts.appName = appName;
    facts.buildDate = LongBuildDateText();
    facts.toolkitMajor = wxMAJOR_VERSION;
    facts.toolkitMinor = wxMINOR_VERSION;
    facts.toolkitRelease = wxRELEASE_NUMBER;
    facts.unicode = wxUSE_UNICODE != 0;
#ifdef WXUSINGDLL
    facts.sharedToolkit = true;
#else
    facts.sharedToolkit = false;
#endif
    facts.releaseBuild = IsReleaseBuild();
    facts.configDir = configDir;
    return facts;
}

wxString AboutText(const AboutFacts& facts) {
    // The leading blanks centre the lines in the message box.
    wxString format = _("          %s - a wxWidgets-based SPAM Reporter\n");
    format += _("          Version %d.%d - Build: %d - on %s\n");
    format += _("               linked with wxWidgets %d.%d.%d");
    if (facts.unicode)
        format += _("\n                         Unicode version");
    format += facts.sharedToolkit ? _("\n               using shared wxWidgets Libs")
                                  : _("\n               using static wxWidgets Libs");
    if (facts.releaseBuild)
        format += _("\n                           Release version");
    format += _("\n                           Config files in:\n%s");
    return wxString::Format(format, facts.appName, g_versionMajor, g_versionMinor, g_versionBuild,
                            facts.buildDate, facts.toolkitMajor, facts.toolkitMinor, facts.toolkitRelease,
                            facts.configDir);
}

wxString AboutCaption(const wxString& appName) { return wxString::Format(_("About %s"), appName); }
