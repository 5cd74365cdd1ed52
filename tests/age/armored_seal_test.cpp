#include "age/armored_seal.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "age/age.h"
#include "age/armor.h"
#include "test_support.h"

namespace age {
namespace {

constexpr int kQuick = 10;

// Hands the plaintext out in the pieces the seal asks for.
class FromBytes final : public PlaintextReader {
  public:
    explicit FromBytes(ByteView bytes) : bytes_(bytes) {}
    std::size_t Size() const override { return bytes_.size(); }
    void Read(std::span<std::uint8_t> out) override {
        ASSERT_LE(out.size(), bytes_.size() - at_);
        std::copy_n(bytes_.begin() + at_, out.size(), out.begin());
        at_ += out.size();
    }
    std::size_t Done() const { return at_; }

  private:
    ByteView bytes_;
    std::size_t at_ = 0;
};

class IntoString final : public ArmorSink {
  public:
    std::span<char16_t> Allocate(std::size_t length) override {
        ++asked;
        text.assign(length, u'#');
        return text;
    }
    std::u16string text;
    int asked = 0;
};

// Sizes where the file ends before, at and after the first line wholly past the header (a
// 150-byte header at this work factor: lines 0 to 3 hold it and 42 bytes more), and around the
// payload's 64 KiB chunks.
TEST(EncryptArmoredTo, WritesWhatArmorWouldAndOpens) {
    for (const std::size_t size : {0, 9, 10, 11, 58, 59, 100, 65535, 65536, 65537, 200'000}) {
        const Bytes plaintext = Pattern(size);
        FromBytes reader(plaintext);
        IntoString armour;
        const auto sealed = EncryptArmoredTo(reader, "pass word", kQuick, armour);
        ASSERT_TRUE(sealed.ok()) << size;
        EXPECT_EQ(armour.asked, 1);
        EXPECT_EQ(sealed.value(), armour.text.size());
        EXPECT_EQ(reader.Done(), size);
        ASSERT_TRUE(std::all_of(armour.text.begin(), armour.text.end(),
                                [](char16_t c) { return c < 0x80; }));
        const std::string text(armour.text.begin(), armour.text.end());
        const auto file = Dearmor(text);
        ASSERT_TRUE(file.ok()) << size;
        // Character for character the layout age writes, with CR LF.
        EXPECT_EQ(Armor(file.value(), "\r\n"), text) << size;
        const auto opened = Decrypt(text, "pass word");
        ASSERT_TRUE(opened.ok()) << size << FailureName(opened.failure());
        EXPECT_TRUE(std::equal(plaintext.begin(), plaintext.end(), opened.value().view().begin(),
                               opened.value().view().end()))
            << size;
    }
}

TEST(EncryptArmoredTo, RefusesAnEmptyPassphraseBeforeAskingForRoom) {
    const Bytes plaintext = Pattern(10);
    FromBytes reader(plaintext);
    IntoString armour;
    const auto sealed = EncryptArmoredTo(reader, "", kQuick, armour);
    ASSERT_FALSE(sealed.ok());
    EXPECT_EQ(sealed.failure(), Failure::kEmptyPassphrase);
    EXPECT_EQ(armour.asked, 0);
}

}  // namespace
}  // namespace age
