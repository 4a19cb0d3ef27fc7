// The main window's start, from the value the program hands it.
#include "frame/MyFrame.h"

#include "core/prefs/Preferences.h"

#include <wx/tooltip.h>

namespace {

void ApplyTooltipSetting(wxMenuItem& item) {
    wxToolTip::Enable(g_iniPrefs.Bool(IE_SHOW_HINTS));
    item.Check(g_iniPrefs.Bool(IE_SHOW_HINTS));
}

// Each check on its own thread behind its progress window; the start does
// not wait for them.
void RunStartupChecks(AppUpdates& updates, bool registry, bool version) {
    const auto versionCheck = [&updates, version] {
        if (version)
            updates.CheckNewVersion(false);
    };
    if (registry)
        updates.CheckIanaUpdate(true, [versionCheck](const InstalledRegistries&) { versionCheck(); });
    else
        versionCheck();
}

}  // namespace

void MyFrame::Start(const FrameStart& start) {
    SetTitle(wxString::Format(GetTitle(), start.version.major, start.version.minor, start.version.build));
    m_senders.ShowList(start.lists.senders);
    m_composer.ShowLists(start.lists);
    m_place.Open(start.place);
    ApplyMessageFont();
    m_logs.Start(start.logBanner, start.paneStart);
    EnableLogMenuItems();
    ApplyTooltipSetting(*m_menuItemTooltips);
    Show();
    // Read once the window stands on the screen, not before it appears.
    if (!start.file.empty())
        CallAfter(&MyFrame::OpenMessageFile, start.file);
    RunStartupChecks(m_updates, start.checkRegistry, start.checkVersion);
}
