// The configuration file of MyApp: creating, checking, loading and saving
// it, and reading the lists that the main window is handed as values.
#include "app/MyApp.h"

#include "core/app/ConfigDir.h"
#include "core/config/ConfigFile.h"
#include "core/prefs/Preferences.h"
#include "core/report/SenderProfile.h"

#include <wx/msgdlg.h>

void MyApp::InstallConfig(std::unique_ptr<UserFileConfig> config) {
    config->SetSaveFailureObserver([](const wxString& path, const wxString& reason) {
        wxMessageBox(wxString::Format(_("Could not save the configuration file %s:\n%s"), path, reason), _("Error"),
                     wxOK | wxICON_ERROR);
    });
    wxConfigBase::Set(config.get());
    m_config = std::move(config);
}

void MyApp::DropConfig() {
    if (wxConfigBase::Get(false) == m_config.get())
        wxConfigBase::Set(nullptr);
    m_config.reset();
}

void MyApp::createConfig() {
    InstallConfig(UserFileConfig::Open(ConfigFilePath(m_configDir, m_appName + ".ini"), m_appName));
    if (!m_config->LoadProblem().empty())
        wxMessageBox(wxString::Format(_("The configuration file %s cannot be used: %s.\n"), m_config->Path(),
                                      m_config->LoadProblem()) +
                         _("Vantrel starts with its default settings and will not save them."),
                     _("Notice"), wxOK | wxICON_WARNING);
    int32_t version = 0;
    switch (InspectConfig(*m_config, &version)) {
        case ConfigState::Usable: g_iniPrefs.version = version; break;
        case ConfigState::Empty: WriteFirstRunDefaults(*m_config, g_iniPrefs); break;
        case ConfigState::Unusable:
            // Never wiped unasked: the user's lists and values stay.
            RepairConfig(*m_config, g_iniPrefs);
            wxMessageBox(_("The configuration file has no version number this program can use.\n") +
                             _("Your settings and lists were kept; settings that were missing\n") +
                             _("now have their default values."),
                         _("Notice"), wxOK | wxICON_WARNING);
            break;
    }
}

void MyApp::restoreConfig() {
    if (!m_config)
        createConfig();
    long version = 0;
    if (m_config->Read(kPrefVersionKey, &version) && version < kPrefTableVersion) {
        g_iniPrefs.version = static_cast<int32_t>(version);
        const int answer = wxMessageBox(_("The configuration file version is incompatible\n") +
                                            _("with the current application.\n") + _("OK to overwrite?"),
                                        _("Confirm"), wxYES_NO);
        if (answer == wxYES) {
            m_config->DeleteAll();
            createConfig();
        }
    }
    m_config->SetPath("/");
    LoadPrefs(*m_config, g_iniPrefs);
}

void MyApp::saveConfig(bool deleteAfterwards) {
    if (!m_config)
        return;
    m_config->SetPath("/");
    SavePrefs(*m_config, g_iniPrefs);
    if (deleteAfterwards)
        DropConfig();
}

void MyApp::RestoreSenders() {
    StoredChoices& senders = m_lists.senders;
    senders.entries = SenderLabels(*m_config);
    long i = -1;
    if (m_config->Read(g_iniPrefs.PathOf(IE_LAST_SENDER), wxString()).ToLong(&i) && i >= 0 &&
        i < static_cast<long>(senders.entries.size()))
        senders.selection = static_cast<int>(i);
}

StoredChoices MyApp::RestoreChoiceList(const NamedList& list, long selection) const {
    StoredChoices choices;
    choices.entries = EntryTexts(ReadNamedList(*m_config, list));
    if (selection >= 0 && selection < static_cast<long>(choices.entries.size()))
        choices.selection = static_cast<int>(selection);
    return choices;
}

void MyApp::RestoreSubjects() { m_lists.subjects = RestoreChoiceList(kSubjectList, g_iniPrefs.Long(IE_LAST_SUBJECT)); }

void MyApp::RestorePreambles() {
    m_lists.preambles = RestoreChoiceList(kPreambleList, g_iniPrefs.Long(IE_LAST_PREAMBLE));
}

void MyApp::RestoreAbuseStrings() {
    m_abuseStrings = EntryTexts(ReadNamedList(*m_config, kAbuseStringList));
    if (m_abuseStrings.empty())
        wxMessageBox(_("No 'abuse' strings have been specified for highlighting.\n") +
                         _("You can add or edit these strings from the menu 'Options' -> 'SPAM Reporter'"),
                     _("Notice"), wxOK | wxICON_WARNING);
}

void MyApp::SetAbuseStrings(const wxArrayString& strings) {
    m_abuseStrings = strings;
    SaveAbuseStrings();
}

void MyApp::SaveAbuseStrings() {
    if (m_config)
        WriteNamedList(*m_config, kAbuseStringList, m_abuseStrings);
}
