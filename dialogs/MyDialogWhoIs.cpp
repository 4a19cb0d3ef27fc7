#include "dialogs/MyDialogWhoIs.h"

#include "core/app/QuotedText.h"
#include "core/iana/RegistryFile.h"
#include "core/whois/SelectionTrim.h"
#include "dialogs/MyDialogProxyEdit.h"
#include "gui/ShippedFiles.h"
#include "gui/StoredPlace.h"
#include "gui/StyledPane.h"

#include <wx/msgdlg.h>

MyDialogWhoIs::MyDialogWhoIs(wxWindow* parent, WhoisWindowListener& listener, const WhoisWindowSetup& setup)
    : MyBaseDialogWhoIs(parent),
      m_listener(listener),
      m_options(setup.options),
      m_ianaDataFile(setup.ianaDataFile),
      m_ipv6DataFile(setup.ipv6DataFile),
      m_selection(setup.selection),
      m_firstChoice(setup.chosenServer),
      m_servers(setup.servers),
      m_resultsPane(m_results),
      m_lookup(
          *this, m_resultsPane, [this](const wxString& text) { m_listener.WhoisStatus(text); },
          [this](const WhoisLookupOutcome& outcome, size_t start) { EndLookup(outcome, start); }) {
    const WhoisGeometry& geometry = setup.geometry;
    const FrameRect fitted = FitToDisplay({geometry.x, geometry.y, geometry.width, geometry.height}, GetMinSize());
    SetSize(fitted.x, fitted.y, fitted.width, fitted.height, wxSIZE_ALLOW_MINUS_ONE);

    LoadRegistries(setup.configDir);
    m_resultsPane.SetLook(m_options.font, m_options.colours);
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

void MyDialogWhoIs::LoadRegistries(const wxString& configDir) {
    // The shipped copies stand in until the first update installs a file.
    const auto load = [&configDir](IanaRegistry& registry, const wxString& dataFile, const char* shipped) {
        EnsureRegistryFile(configDir, dataFile, FindShippedFile(shipped));
        const wxString path = RegistryFilePath(configDir, dataFile);
        if (!path.empty())
            registry.Load(path);
    };
    load(m_registry, m_ianaDataFile, kShippedRegistryName);
    load(m_registry6, m_ipv6DataFile, kShippedRegistry6Name);
}

void MyDialogWhoIs::ApplyOptions(const WhoisOptions& options) {
    m_options = options;
    m_resultsPane.SetLook(m_options.font, m_options.colours);
    ShowTimeouts();
}

void MyDialogWhoIs::ShowTimeouts() {
    m_spinConnect->SetValue(static_cast<int>(m_options.timeouts.connect.count()));
    m_spinReply->SetValue(static_cast<int>(m_options.timeouts.reply.count()));
}

bool MyDialogWhoIs::Destroy() {
    if (m_lookup.IsRunning()) {
        m_lookup.Abandon();
        m_listener.WhoisStatus(wxString());
    }
    return MyBaseDialogWhoIs::Destroy();
}

bool MyDialogWhoIs::TransferDataToWindow() {
    FillProxyList(m_firstChoice);
    if (!m_selection.empty()) {
        // A whole message may be selected: its first line is all that is quoted.
        m_ipField->ChangeValue(TrimToIpAddress(QuotedLine(m_selection)));
        LookUp();
    }
    ShowTimeouts();
    return true;
}

bool MyDialogWhoIs::TransferDataFromWindow() {
    m_listener.WhoisResultTaken(Result());
    return true;
}

WhoisWindowResult MyDialogWhoIs::Result() const {
    const wxRect rect = GetRect();
    return {m_proxyList->GetStringSelection(), m_spinConnect->GetValue(), m_spinReply->GetValue(),
            {rect.x, rect.y, rect.width, rect.height}};
}

void MyDialogWhoIs::FillProxyList(int selection) {
    m_proxyList->Clear();
    m_proxyList->Append(kDefaultIanaEntry);
    m_proxyList->Append(m_servers.Hosts());
    if (selection >= 0 && selection < static_cast<int>(m_proxyList->GetCount()))
        m_proxyList->SetSelection(selection);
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
                        RegistryFiles{m_registry, m_ianaDataFile, m_registry6, m_ipv6DataFile}, m_options.rdapWanted);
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
    request.timeouts = m_options.timeouts;
    request.answerLimit = m_options.answerLimit;
    request.caFile = m_options.caFile;
    request.abuseStrings = m_options.abuseStrings;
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
    m_resultsPane.Highlight(m_options.abuseStrings, contact, m_options.selectContact);
    m_listener.WhoisNextStep(NextStep::PutToMain);
    if (m_options.backToIana) {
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
    m_options.timeouts.connect = std::chrono::seconds(m_spinConnect->GetValue());
    m_options.timeouts.reply = std::chrono::seconds(m_spinReply->GetValue());
    m_listener.WhoisResultTaken(Result());
}

// --- the server list's New, Edit and Delete ---------------------------------

std::optional<wxString> MyDialogWhoIs::EditProxy(const wxString& name, const wxString& host) {
    MyDialogProxyEdit editor(this, name, host);
    if (editor.ShowModal() != wxID_OK)
        return std::nullopt;
    EditServers({WhoisServerEdit::Kind::Store, editor.GetName(), editor.GetHost()});
    m_listener.WhoisNextStep(NextStep::LookItUp);
    return editor.GetHost();
}

bool MyDialogWhoIs::EditServers(const WhoisServerEdit& edit) {
    if (!m_servers.Apply(edit))
        return false;
    m_listener.WhoisServerEdited(edit);
    return true;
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
        name = m_servers.NameOf(host).value_or(wxString());
    }
    const std::optional<wxString> stored = EditProxy(name, host);
    if (!stored)
        return;
    FillProxyList(m_proxyList->GetSelection());
    const int entry = m_proxyList->FindString(*stored, false);
    if (entry != wxNOT_FOUND)
        m_proxyList->SetSelection(entry);
}

void MyDialogWhoIs::OnDeleteProxy(wxCommandEvent&) {
    const int selection = m_proxyList->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    if (m_servers.IsEmpty())
        return;
    if (EditServers({WhoisServerEdit::Kind::Delete, wxString(), m_proxyList->GetString(selection)}))
        m_proxyList->Delete(selection);
    if (!m_proxyList->IsEmpty())
        m_proxyList->SetSelection(selection > 0 ? selection - 1 : 0);
}
