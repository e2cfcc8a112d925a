// One UTF-8 check for every reader: a mouse program's words, a record's texts, a text maze.
#include "files/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

#include "files/record_lines.h"
#include "mazefile/maze_file_internal.h"

namespace kelvaro {
namespace {

TEST(Utf8, OnlyWholeShortestFormsBelowTheLastCodePointCount) {
  const struct {
    std::string bytes;
    bool utf8;
  } cases[] = {
      {"plain", true},
      {"\xC3\xA9", true},                  // é
      {"\xE8\xBF\xB7\xE8\xB7\xAF", true},  // 迷路
      {"\xF0\x9F\x90\xAD", true},          // U+1F42D
      {"\xF4\x8F\xBF\xBF", true},          // U+10FFFF, the last
      {"\xC0\x80", false},                 // overlong NUL
      {"\xC1\xBF", false},                 // overlong
      {"\xE0\x80\xAF", false},             // overlong '/'
      {"\xF0\x80\x80\xAF", false},         // overlong '/'
      {"\xED\xA0\x80", false},             // a surrogate
      {"\xF4\x90\x80\x80", false},         // past U+10FFFF
      {"\xE8\xBF", false},                 // cut short
      {"\x80", false},                     // a continuation byte alone
      {"a\xE8\xBFz", false},               // cut short inside text
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsUtf8(c.bytes), c.utf8) << c.bytes;
    EXPECT_EQ(record::IsUtf8Text(c.bytes), c.utf8) << c.bytes;
    const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
    EXPECT_EQ(mazefile_detail::IsPlainText(std::span(data, c.bytes.size())), c.utf8) << c.bytes;
  }
}

TEST(Utf8, APrefixEndsOnACharacter) {
  EXPECT_EQ(Utf8Prefix("\xE8\xBF\xB7\xE8\xB7\xAF", 1), "\xE8\xBF\xB7");
  EXPECT_EQ(Utf8Prefix("ab\xF0\x9F\x90\xAD", 3), "ab\xF0\x9F\x90\xAD");
  EXPECT_EQ(Utf8Prefix("ab", 5), "ab");
}

}  // namespace
}  // namespace kelvaro
