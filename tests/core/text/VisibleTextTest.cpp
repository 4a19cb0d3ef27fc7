#include "core/text/VisibleText.h"

#include <gtest/gtest.h>

namespace {

TEST(VisibleText, ShowsControlAndFormatCharactersAndNothingElse) {
    const struct {
        wchar_t c;
        bool hidden;  // a control or format character
    } cases[] = {
        {L'\0', true},      {L'\x1F', true},    {L' ', false},      {L'~', false},      {L'\x7F', true},
        {L'\x80', true},    {L'\x9F', true},    {L'\xA0', false},   {L'\xAC', false},   {L'\xAD', true},
        {L'\u200A', false}, {L'\u200B', true},  {L'\u200F', true},  {L'\u2010', false}, {L'\u2028', true},
        {L'\u202E', true},  {L'\u202F', false}, {L'\u2065', false}, {L'\u2066', true},  {L'\u2069', true},
        {L'\u2070', false}, {L'\uFEFF', true},  {L'\uFFFD', false}, {L'\U000E0041', true},
        {L'\U0001F600', false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsControlOrFormat(c.c), c.hidden) << std::hex << static_cast<uint32_t>(c.c);
    EXPECT_EQ(VisibleText(L"a\tb\n\u202Ec\x01"), wxString(L"a\tb\n<U+202E>c\u2401"));
}

}  // namespace
