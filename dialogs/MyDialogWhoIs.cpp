#include "dialogs/MyDialogWhoIs.h"

#include "core/app/QuotedText.h"
#include "core/iana/RegistryFile.h"
#include "core/net/TlsTrust.h"
#include "core/prefs/Preferences.h"
#include "core/whois/ProxyList.h"
#include "core/whois/SelectionTrim.h"
#include "core/whois/WhoisSettings.h"
#include "dialogs/MyDialogProxyEdit.h"
#include "gui/ShippedFiles.h"
#include "gui/StoredPlace.h"
#include "gui/StyledPane.h"

#include <wx/confbase.h>
#include <wx/msgdlg.h>

MyDialogWhoIs::MyDialogWhoIs(wxWindow* parent, WhoisWindowListener& listener, const WhoisWindowSetup& setup)
    : MyBaseDialogWhoIs(parent),
      m_listener(listener),
      m_config(setup.config),
      m_configDir(setup.configDir),
      m_abuseStrings(setup.abuseStrings),
      m_selection(setup.selection),
      m_resultsPane(m_results),
      m_lookup(
          *this, m_resultsPane, [this](const wxString& text) { m_listener.WhoisStatus(text); },
          [this](const WhoisLookupOutcome& outcome, size_t start) { EndLookup(outcome, start); }) {
    const WhoisGeometry geometry = ReadWhoisGeometry(m_config);
    const FrameRect fitted = FitToDisplay({geometry.x, geometry.y, geometry.width, geometry.height}, GetMinSize());
    SetSize(fitted.x, fitted.y, fitted.width, fitted.height, wxSIZE_ALLOW_MINUS_ONE);

    LoadRegistries();
    ApplyResultsFont();
    LetTabLeave(m_results);
    LetReturnReachTheDefaultButton();
}

void MyDialogWhoIs::LetReturnReachTheDefaultButton() {
    // The results take every key, and a pane that cannot be typed into has
    // no use for Return: it answers the window, as in its fields, where
    // the user has just read or selected the contact.
    m_results->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        auto* button = wxDynamicCast(GetDefaultItem(), wxButton);
        if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers() || !button ||
            !button->IsEnabled()) {
            event.Skip();
            return;
        }
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    });
}

MyDialogWhoIs::~MyDialogWhoIs() {
    if (m_lookup.IsRunning())
        m_listener.WhoisStatus(wxString());
}

void MyDialogWhoIs::LoadRegistries() {
    // The shipped copies stand in until the first update installs a file.
    const auto load = [this](IanaRegistry& registry, const wxString& dataFile, const char* shipped) {
        EnsureRegistryFile(m_configDir, dataFile, FindShippedFile(shipped));
        const wxString path = RegistryFilePath(m_configDir, dataFile);
        if (!path.empty())
            registry.Load(path);
    };
    load(m_registry, g_iniPrefs.String(IE_IANA_DATAFILE), kShippedRegistryName);
    load(m_registry6, ReadIpv6DataFile(m_config), kShippedRegistry6Name);
}

void MyDialogWhoIs::ApplyResultsFont() { m_resultsPane.SetFont(ReadFontSettings(g_iniPrefs, ProgramFont::WhoIs)); }

bool MyDialogWhoIs::Destroy() {
    if (m_lookup.IsRunning()) {
        m_lookup.Abandon();
        m_listener.WhoisStatus(wxString());
    }
    return MyBaseDialogWhoIs::Destroy();
}

bool MyDialogWhoIs::TransferDataToWindow() {
    FillProxyList();
    if (!m_selection.empty()) {
        // A whole message may be selected: its first line is all that is quoted.
        m_ipField->ChangeValue(TrimToIpAddress(QuotedLine(m_selection)));
        LookUp();
    }
    m_spinConnect->SetValue(g_iniPrefs.Long(IE_TIMEOUT_CONNECT));
    m_spinReply->SetValue(g_iniPrefs.Long(IE_TIMEOUT_REPLY));
    return true;
}

bool MyDialogWhoIs::TransferDataFromWindow() {
    g_iniPrefs.Long(IE_LAST_PROXY) = m_proxyList->GetSelection();
    g_iniPrefs.Long(IE_TIMEOUT_CONNECT) = m_spinConnect->GetValue();
    g_iniPrefs.Long(IE_TIMEOUT_REPLY) = m_spinReply->GetValue();
    const wxRect rect = GetRect();
    StoreWhoisGeometry(m_config, {rect.x, rect.y, rect.width, rect.height});
    return true;
}

void MyDialogWhoIs::FillProxyList() {
    m_proxyList->Clear();
    m_proxyList->Append(kDefaultIanaEntry);
    m_proxyList->Append(ProxyHosts(m_config));
    const int last = g_iniPrefs.Long(IE_LAST_PROXY);
    if (last >= 0 && last < static_cast<int>(m_proxyList->GetCount()))
        m_proxyList->SetSelection(last);
}

void MyDialogWhoIs::OnLookItUp(wxCommandEvent&) { LookUp(); }

void MyDialogWhoIs::LookUp() {
    // What an earlier lookup found is not this one's, nor is its selection.
    m_handover.reset();
    m_lookedUp.clear();
    UseDefaultButton();
    m_results->SetEmptySelection(m_results->GetCurrentPos());
    // Quoted as the refusals quote it: a pasted text may be of any length.
    const wxString typed = QuotedLine(m_ipField->GetValue());
    const WhoisLookupPlan plan =
        PlanWhoisLookup(typed, m_proxyList->GetStringSelection(),
                        RegistryFiles{m_registry, g_iniPrefs.String(IE_IANA_DATAFILE), m_registry6,
                                      ReadIpv6DataFile(m_config)},
                        ReadRdapWanted(m_config));
    switch (plan.action) {
    case WhoisLookupPlan::Action::Query: StartLookup(plan); break;
    case WhoisLookupPlan::Action::Refuse: Refuse(plan); break;
    case WhoisLookupPlan::Action::AskForServer:
        wxMessageBox(_("You must select a WhoIs server to query!"), wxString(), wxOK | wxICON_WARNING, this);
        m_listener.WhoisNextStep(NextStep::LookItUp);
        break;
    }
}

void MyDialogWhoIs::Refuse(const WhoisLookupPlan& plan) {
    m_resultsPane.Append(plan.text);
    wxMessageBox(plan.text, _("Error"), wxOK | wxICON_WARNING, this);
    if (plan.pointAtLookItUp)
        m_listener.WhoisNextStep(NextStep::LookItUp);
}

void MyDialogWhoIs::StartLookup(const WhoisLookupPlan& plan) {
    WhoisLookupRequest request;
    request.plan = plan;
    request.timeouts = WhoisTimeoutsOf(g_iniPrefs);
    request.timeouts.total = ReadWhoisAnswerSeconds(m_config);
    request.answerLimit = ReadWhoisAnswerLimit(m_config);
    request.caFile = ReadCaFile(m_config);
    request.abuseStrings = m_abuseStrings;
    m_lookup.Start(request);
}

void MyDialogWhoIs::EndLookup(const WhoisLookupOutcome& outcome, size_t start) {
    // How it ended replaces what it waited for.
    m_listener.WhoisStatus(outcome.statusText);
    if (outcome.end == WhoisLookupEnd::Cancelled)
        return;
    if (!outcome.alert.empty())
        wxMessageBox(outcome.alert, _("Error"), wxOK | wxICON_WARNING, this);
    m_lookedUp = outcome.lookedUp;
    m_listener.WhoisLookedUp(m_lookedUp);
    if (outcome.end == WhoisLookupEnd::ServerNotFound)
        return;  // nothing answered: nothing to highlight

    std::optional<TextHit> contact;
    if (outcome.contact) {
        contact = TextHit{start + outcome.contact->pos, outcome.contact->len};
        m_handover = Handover{outcome.contact->address, outcome.lookedUp};
    }
    UseDefaultButton();
    m_resultsPane.Highlight(m_abuseStrings, contact, g_iniPrefs.Bool(IE_AUTO_WHOIS_ABUSE));
    m_listener.WhoisNextStep(NextStep::PutToMain);
    if (g_iniPrefs.Bool(IE_IANA_DEFAULT)) {
        const int entry = m_proxyList->FindString(kDefaultIanaEntry, false);
        if (entry != wxNOT_FOUND)
            m_proxyList->SetSelection(entry);
    }
}

void MyDialogWhoIs::UseDefaultButton() {
    // Return hands over the contact once there is one to hand over; else
    // it is OK, as in any dialog.
    wxWindow* button = m_handover ? m_btnPutToMain : FindWindow(wxID_OK);
    if (auto* defaultButton = wxDynamicCast(button, wxButton))
        defaultButton->SetDefault();
}

void MyDialogWhoIs::OnStopLookup(wxCommandEvent&) {
    if (IsSessionClosed()) {
        wxMessageBox(_("Socket is closed already!"), wxString(), wxOK | wxICON_WARNING, this);
        return;
    }
    StopSession();
}

void MyDialogWhoIs::OnPutItToMain(wxCommandEvent&) {
    const wxString selected = m_results->GetSelectedText();
    // The contact the lookup chose, as it chose it, unless the user selected another text.
    if (m_handover && (selected.empty() || m_resultsPane.IsContactSelected())) {
        m_listener.WhoisContactChosen(m_handover->contact, m_handover->lookedUp);
        return;
    }
    const wxString contact = TrimToLettersAndDigits(selected);
    if (!contact.empty()) {
        m_listener.WhoisContactChosen(contact, m_lookedUp);
        return;
    }
    if (!m_lookedUp.empty())  // the last lookup ended without a contact
        wxMessageBox(wxString::Format(_("The lookup of %s found no abuse contact, so there is none to hand over.\n"
                                        "Select an address in the results to hand that over instead."),
                                      m_lookedUp),
                     _("Notice"), wxOK | wxICON_INFORMATION, this);
    else
        wxMessageBox(_(" You need to highlight some text to copy"), _("Notice"), wxOK | wxICON_ERROR, this);
}

void MyDialogWhoIs::OnProxySelected(wxCommandEvent&) { m_listener.WhoisNextStep(NextStep::LookItUp); }

void MyDialogWhoIs::OnApplyTimeouts(wxCommandEvent&) {
    g_iniPrefs.Long(IE_TIMEOUT_CONNECT) = m_spinConnect->GetValue();
    g_iniPrefs.Long(IE_TIMEOUT_REPLY) = m_spinReply->GetValue();
}

// --- the server list's New, Edit and Delete ---------------------------------

std::optional<wxString> MyDialogWhoIs::EditProxy(const wxString& name, const wxString& host) {
    MyDialogProxyEdit editor(this, name, host);
    if (editor.ShowModal() != wxID_OK)
        return std::nullopt;
    StoreProxy(m_config, editor.GetName(), editor.GetHost());
    m_listener.WhoisNextStep(NextStep::LookItUp);
    return editor.GetHost();
}

void MyDialogWhoIs::OnNewProxy(wxCommandEvent&) {
    // Not rebuilt: the new server stays last until the list is filled again.
    if (const std::optional<wxString> host = EditProxy(wxString(), wxString()))
        m_proxyList->SetSelection(m_proxyList->Append(*host));
}

void MyDialogWhoIs::OnEditProxy(wxCommandEvent&) {
    // Without a server chosen the editor makes a new one.
    wxString name, host;
    if (m_proxyList->GetSelection() != wxNOT_FOUND) {
        host = m_proxyList->GetStringSelection();
        name = ProxyNameOf(m_config, host).value_or(wxString());
    }
    const std::optional<wxString> stored = EditProxy(name, host);
    if (!stored)
        return;
    FillProxyList();
    const int entry = m_proxyList->FindString(*stored, false);
    if (entry != wxNOT_FOUND)
        m_proxyList->SetSelection(entry);
}

void MyDialogWhoIs::OnDeleteProxy(wxCommandEvent&) {
    const int selection = m_proxyList->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    if (ProxyHosts(m_config).empty())
        return;
    if (DeleteProxyByHost(m_config, m_proxyList->GetString(selection)))
        m_proxyList->Delete(selection);
    if (!m_proxyList->IsEmpty())
        m_proxyList->SetSelection(selection > 0 ? selection - 1 : 0);
}
