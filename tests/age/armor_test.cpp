/*
 * Checks the text armour in both directions: what Armor writes is taken apart line by line and
 * read back, and Dearmor is given altered blocks to accept or refuse. Each refusal expected here
 * is kArmor.
 */
#include "age/armor.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace age {
namespace {

// The views returned point into the caller's text, which must outlive them. Splitting is on the
// exact line break given, so a missing final break shows up as leftover text.
std::vector<std::string_view> LinesOf(std::string_view text, std::string_view lineBreak) {
    std::vector<std::string_view> lines;
    for (std::size_t next; (next = text.find(lineBreak)) != std::string_view::npos;) {
        lines.push_back(text.substr(0, next));
        text.remove_prefix(next + lineBreak.size());
    }
    EXPECT_TRUE(text.empty()) << "text after the last line break";
    return lines;
}

class ArmorOfSize : public ::testing::TestWithParam<std::size_t> {};

// Sizes around the 48 bytes of one full line, where the last line is full or short.
INSTANTIATE_TEST_SUITE_P(AroundLineLength, ArmorOfSize,
                         ::testing::Values(0, 1, 2, 3, 47, 48, 49, 95, 96, 97, 1000));

TEST_P(ArmorOfSize, WritesAgeLayoutAndReadsItBack) {
    const Bytes file = Pattern(GetParam());
    const std::string text = Armor(file, "\r\n");

    const auto lines = LinesOf(text, "\r\n");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), kArmorBegin);
    EXPECT_EQ(lines.back(), kArmorEnd);
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << "a bare LF";
    // Starts at 1 and stops before the final line to leave out the two markers; an empty file has
    // no lines between them.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const bool last = i + 2 == lines.size();
        EXPECT_TRUE(last ? !lines[i].empty() && lines[i].size() <= 64 : lines[i].size() == 64)
            << "line " << i << ": " << lines[i];
    }
    // Adding 47 rounds up: 48 bytes make one line between the markers, 49 make two.
    EXPECT_EQ(lines.size(), 2 + (file.size() + 47) / 48);

    const auto decoded = Dearmor(text);
    ASSERT_TRUE(decoded.ok()) << FailureName(decoded.failure());
    EXPECT_EQ(decoded.value(), file);
    const auto fromLf = Dearmor(Armor(file, "\n"));
    ASSERT_TRUE(fromLf.ok());
    EXPECT_EQ(fromLf.value(), file);
}

TEST(Dearmor, AllowsSomeWhitespaceAroundTheBlockButNotUnlimited) {
    const std::string armor = Armor(Pattern(10), "\n");
    EXPECT_TRUE(Dearmor(" \t\r\n" + armor + "\r\n \n").ok());
    EXPECT_EQ(Dearmor(std::string(1025, '\n') + armor).failure(), Failure::kArmor);
    EXPECT_EQ(Dearmor(armor + std::string(1025, ' ')).failure(), Failure::kArmor);
}

TEST(Dearmor, RefusesMarkersRunTogether) {
    EXPECT_EQ(Dearmor(std::string(kArmorBegin) + std::string(kArmorEnd)).failure(),
              Failure::kArmor);
    EXPECT_EQ(Dearmor(std::string(kArmorBegin) + "\n").failure(), Failure::kArmor);
    // With a line break between the markers the block is valid and stands for an empty file.
    EXPECT_TRUE(Dearmor(std::string(kArmorBegin) + "\n" + std::string(kArmorEnd)).ok());
}

TEST(Dearmor, RefusesALoneCarriageReturnAsLineBreak) {
    std::string armor = Armor(Pattern(100), "\n");
    // Changes just the break after the opening marker; the later ones remain LF.
    armor[armor.find('\n')] = '\r';
    EXPECT_EQ(Dearmor(armor).failure(), Failure::kArmor);
}

}  // namespace
}  // namespace age
