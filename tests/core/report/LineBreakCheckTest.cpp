/*
 * Checks that LineBreakRefusal turns down a report when a field other than the body holds a
 * carriage return or a line feed. Starting from a report that passes, a table of setters spoils
 * one field at a time, and the refusal has to name that field.
 */
#include "core/report/LineBreakCheck.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Fills the fields the table spoils, so that a refusal later on can come only from the one field
// changed.
ReportFields CleanReport() {
    ReportFields fields;
    fields.fromName = "Rita";
    fields.fromAddress = "me@example.org";
    fields.to = {"abuse@example.net"};
    fields.bcc = "copy@example.org";
    fields.subject = "Spam";
    fields.organization = "Org";
    fields.reportNumber = "ABC1";
    fields.preamble = "Hello";
    fields.divider = " - - ";
    // Holds all three kinds of line break, which the body may have.
    fields.body = "body\nlines\r\nmay\rbreak";
    return fields;
}

struct FieldCase {
    // Has to match the wording of the refusal, since the expected text is built from it.
    const char* name;
    std::function<void(ReportFields&, const wxString&)> set;
};

// The recipient row puts the bad value second, so a check that looks at the first recipient alone
// would fail.
const FieldCase kFields[] = {
    {"recipient", [](ReportFields& f, const wxString& v) { f.to = {"a@example.net", v}; }},
    {"sender's 'From' address", [](ReportFields& f, const wxString& v) { f.fromAddress = v; }},
    {"sender's 'From' name", [](ReportFields& f, const wxString& v) { f.fromName = v; }},
    {"sender's BCC address", [](ReportFields& f, const wxString& v) { f.bcc = v; }},
    {"sender's organization", [](ReportFields& f, const wxString& v) { f.organization = v; }},
    {"subject", [](ReportFields& f, const wxString& v) { f.subject = v; }},
    {"preamble", [](ReportFields& f, const wxString& v) { f.preamble = v; }},
    {"report number", [](ReportFields& f, const wxString& v) { f.reportNumber = v; }},
    {"divider", [](ReportFields& f, const wxString& v) { f.divider = v; }},
};

TEST(LineBreakRefusal, NamesEachFieldThatHoldsACrOrLf) {
    EXPECT_FALSE(LineBreakRefusal(CleanReport()));
    for (const FieldCase& c : kFields) {
        // A pair, a lone line feed and a lone carriage return, so none of the three forms can slip
        // through.
        for (const char* injected : {"x\r\nRCPT TO:<other@example.com>", "x\nBcc: other", "x\ry"}) {
            SCOPED_TRACE(std::string(c.name) + " / " + injected);
            ReportFields fields = CleanReport();
            c.set(fields, injected);
            const auto refusal = LineBreakRefusal(fields);
            ASSERT_TRUE(refusal);
            EXPECT_TRUE(refusal->StartsWith(wxString::Format("The %s holds a line break.", c.name))) << *refusal;
        }
    }
}

}  // namespace
