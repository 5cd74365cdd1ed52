/*
 * Seals patterned plaintexts of sizes around the chunk boundary and checks that they open again,
 * both into a separate result and inside the buffer that holds them. A second group cuts a sealed
 * payload into its chunks, puts them together wrongly, and expects both ways of opening to refuse
 * it as payload damage. All sealing and opening uses one fixed key, so a refusal comes from the
 * arrangement of the chunks and not from the key.
 */
#include "age/stream.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "test_support.h"

namespace age {
namespace {

const Bytes kKey(kAeadKeySize, 0x33);
AeadKey Key() {
    return AeadKey(kKey.data(), kAeadKeySize);
}

// SealPayload writes into a buffer it is given, so the buffer must have its full sealed size
// beforehand.
Bytes Seal(const Bytes& plaintext) {
    Bytes sealed(SealedPayloadSize(plaintext.size()));
    SealPayload(Key(), plaintext, sealed);
    return sealed;
}

class PayloadOfSize : public ::testing::TestWithParam<std::size_t> {};

INSTANTIATE_TEST_SUITE_P(AroundChunkBoundary, PayloadOfSize,
                         ::testing::Values(0, 1, kChunkSize - 1, kChunkSize, kChunkSize + 1,
                                           2 * kChunkSize, 2 * kChunkSize + 1, 3 * kChunkSize - 1));

TEST_P(PayloadOfSize, OpensToThePlaintext) {
    InitSodium();
    const Bytes plaintext = Pattern(GetParam());
    const Bytes sealed = Seal(plaintext);
    // Rounds up, with a minimum of one: an empty plaintext still has one chunk and so one tag,
    // while kChunkSize + 1 bytes make two.
    const std::size_t chunks =
        std::max<std::size_t>(1, (plaintext.size() + kChunkSize - 1) / kChunkSize);
    EXPECT_EQ(sealed.size(), plaintext.size() + chunks * kAeadTagSize);

    const auto opened = OpenPayload(Key(), sealed);
    ASSERT_TRUE(opened.ok()) << FailureName(opened.failure());
    EXPECT_TRUE(std::equal(plaintext.begin(), plaintext.end(), opened.value().data(),
                           opened.value().data() + opened.value().size()));
    EXPECT_EQ(opened.value().size(), plaintext.size());
}

// Opened where it lies, behind bytes that came before it in the same buffer, which the plaintext
// then overwrites from the buffer's start.
TEST_P(PayloadOfSize, OpensInPlaceToThePlaintext) {
    InitSodium();
    const Bytes plaintext = Pattern(GetParam());
    Bytes buffer(7, 0xEE);
    const Bytes sealed = Seal(plaintext);
    buffer.insert(buffer.end(), sealed.begin(), sealed.end());
    // The span is taken after the insert, which may move the buffer. Output starts 7 bytes before
    // the input, so the two regions overlap and writing must not overtake reading.
    const auto opened = OpenPayloadInPlace(Key(), std::span(buffer).subspan(7), buffer.data());
    ASSERT_TRUE(opened.ok()) << FailureName(opened.failure());
    ASSERT_EQ(opened.value(), plaintext.size());
    EXPECT_TRUE(std::equal(plaintext.begin(), plaintext.end(), buffer.begin()));
}

// What an attacker who cannot forge a tag can still do: cut, reorder, splice.
TEST(Payload, RefusesChunksCutReorderedOrSpliced) {
    InitSodium();
    // Three full chunks exactly, so that every sealed chunk has the same size and `chunk` can cut
    // at multiples of it.
    const Bytes sealed = Seal(Pattern(3 * kChunkSize));
    const auto chunk = [&](std::size_t i) {
        return Bytes(sealed.begin() + i * kSealedChunkSize,
                     sealed.begin() + (i + 1) * kSealedChunkSize);
    };
    const auto join = [](std::initializer_list<Bytes> parts) {
        Bytes joined;
        for (const Bytes& part : parts)
            joined.insert(joined.end(), part.begin(), part.end());
        return joined;
    };
    // Sealed as the first and final chunk of its own payload; in the table it stands third, after
    // two chunks of another.
    const Bytes lastOfOther = Seal(Pattern(kChunkSize));
    const std::pair<const char*, Bytes> cases[] = {
        {"last chunk dropped at a boundary", join({chunk(0), chunk(1)})},
        {"middle chunks swapped", join({chunk(1), chunk(0), chunk(2)})},
        {"final chunk of another payload", join({chunk(0), chunk(1), lastOfOther})},
        {"one byte more", join({sealed, Bytes(1, 0)})},
        {"one byte less", Bytes(sealed.begin(), sealed.end() - 1)},
        {"empty final chunk appended", join({sealed, Seal({})})},
        {"nothing", {}},
    };
    for (const auto& [name, damaged] : cases) {
        const auto opened = OpenPayload(Key(), damaged);
        ASSERT_FALSE(opened.ok()) << name;
        EXPECT_EQ(opened.failure(), Failure::kPayload) << name;
        // Opening in place writes to its buffer, so it works on a copy.
        Bytes inPlace = damaged;
        const auto openedInPlace = OpenPayloadInPlace(Key(), inPlace, inPlace.data());
        ASSERT_FALSE(openedInPlace.ok()) << name;
        EXPECT_EQ(openedInPlace.failure(), Failure::kPayload) << name;
    }
}

}  // namespace
}  // namespace age
