#include "core/message/FindText.h"

#include <gtest/gtest.h>

namespace {

TEST(FindNextOccurrence, WalksThroughAllHitsAndWrapsToTheTop) {
    const std::wstring_view text = L"xabc abc";
    const std::optional<TextRange> first = FindNextOccurrence(text, L"abc", {0, 0}, 0);
    ASSERT_EQ(first, (TextRange{1, 4}));
    const std::optional<TextRange> second = FindNextOccurrence(text, L"abc", *first, first->to);
    ASSERT_EQ(second, (TextRange{5, 8}));
    EXPECT_EQ(FindNextOccurrence(text, L"abc", *second, second->to), (TextRange{1, 4}));
}

TEST(FindNextOccurrence, StartsAtTheInsertionPointWhenNothingIsSelected) {
    EXPECT_EQ(FindNextOccurrence(L"ab ab ab", L"ab", {4, 4}, 4), (TextRange{6, 8}));
    // A selection counts from its end, wherever the caret is.
    EXPECT_EQ(FindNextOccurrence(L"ab ab ab", L"ab", {0, 4}, 0), (TextRange{6, 8}));
}

TEST(FindNextOccurrence, FindsNothingForOtherCaseOrAnEmptyText) {
    EXPECT_FALSE(FindNextOccurrence(L"abc", L"ABC", {0, 0}, 0));
    EXPECT_FALSE(FindNextOccurrence(L"abc", L"", {0, 0}, 0));
    EXPECT_FALSE(FindNextOccurrence(L"", L"abc", {0, 0}, 0));
}

}  // namespace
