/*
 * Checks that an age header survives being written and read back, and that malformed or oversized
 * ones are refused. Headers built in memory go through Marshal and then ParseHeader; hand-written
 * text supplies the odd version lines and the header without stanzas.
 */
#include "age/header.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace age {
namespace {

// Only the first stanza's body varies. The second has neither arguments nor body, so a bare stanza
// after a full one is covered at every size.
Header SampleHeader(std::size_t bodySize) {
    Header header;
    header.stanzas.push_back({"scrypt", {"rF0/NwblUHHTpgQgRpe5CQ", "10"}, Pattern(bodySize)});
    header.stanzas.push_back({"example.com/other", {}, {}});
    header.mac.fill(0xA5);
    return header;
}

// A body of a multiple of 48 bytes fills its last line exactly, so an empty line must follow:
// the place where a marshaller and a parser most easily disagree.
TEST(Header, MarshalsAndParsesBodiesAroundTheLineLength) {
    for (std::size_t bodySize : {0, 1, 32, 47, 48, 49, 96}) {
        const std::string text = Marshal(SampleHeader(bodySize));
        // The payload bytes behind the header show where parsing stops: size must equal
        // text.size() and leave out the 7 extra bytes.
        const auto parsed = ParseHeader(AsBytes(text + "payload"));
        ASSERT_TRUE(parsed.ok()) << bodySize << ": " << FailureName(parsed.failure());
        EXPECT_EQ(parsed.value().size, text.size());
        EXPECT_EQ(Marshal(parsed.value().header), text);
        EXPECT_EQ(parsed.value().header.stanzas[0].body, Pattern(bodySize));
    }
}

TEST(Header, MacCoversEverythingUpToTheDashes) {
    const Header header = SampleHeader(32);
    const std::string full = Marshal(header);
    const std::string covered = MarshalWithoutMac(header);
    EXPECT_TRUE(full.starts_with(covered));
    EXPECT_TRUE(covered.ends_with("\n---"));
    EXPECT_EQ(full[covered.size()], ' ');
}

TEST(Header, TellsAnotherVersionFromAMangledOne) {
    // 43 unpadded base64 characters hold 258 bits, a 32-byte MAC and 2 spare bits, which 'A'
    // leaves at zero. This tail is well-formed, so the version line alone decides each result.
    const std::string rest = "\n-> x\n\n--- " + std::string(43, 'A') + "\n";
    EXPECT_EQ(ParseHeader(AsBytes("age-encryption.org/v2" + rest)).failure(),
              Failure::kUnsupportedVersion);
    EXPECT_EQ(ParseHeader(AsBytes("age-encryption.org/v1\r" + rest)).failure(), Failure::kHeader);
    EXPECT_EQ(ParseHeader(AsBytes("age-encryption.org/" + rest)).failure(), Failure::kHeader);
    EXPECT_TRUE(ParseHeader(AsBytes("age-encryption.org/v1" + rest)).ok());
}

TEST(Header, RefusesHeadersBeyondItsLimits) {
    Header many;
    many.stanzas.assign(kMaxStanzas + 1, Stanza{"x", {}, {}});
    EXPECT_EQ(ParseHeader(AsBytes(Marshal(many))).failure(), Failure::kHeader);
    many.stanzas.resize(kMaxStanzas);
    EXPECT_TRUE(ParseHeader(AsBytes(Marshal(many))).ok());

    Header huge;
    // The argument alone is as long as the whole header may be, so the lines around it push the
    // total past the limit.
    huge.stanzas.push_back({"x", {std::string(kMaxHeaderSize, 'a')}, {}});
    EXPECT_EQ(ParseHeader(AsBytes(Marshal(huge))).failure(), Failure::kHeader);
}

TEST(Header, RefusesAHeaderWithoutStanzasOrCutShort) {
    const std::string mac = "--- " + std::string(43, 'A') + "\n";
    EXPECT_EQ(ParseHeader(AsBytes("age-encryption.org/v1\n" + mac)).failure(), Failure::kHeader);
    const std::string whole = Marshal(SampleHeader(32));
    EXPECT_EQ(ParseHeader(AsBytes(whole.substr(0, whole.size() - 1))).failure(), Failure::kHeader);
}

}  // namespace
}  // namespace age
