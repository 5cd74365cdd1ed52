#include "codes/password_uses.h"

#include <gtest/gtest.h>

namespace codes {
namespace {

// Both orders, the same code again, and passwords that differ only slightly.
TEST(PasswordUses, RefusesAPasswordForTheOtherCodeOnly) {
    PasswordUses uses;
    EXPECT_FALSE(uses.Check(Code::kCode1, u"Qu1ll!"));
    uses.Record(Code::kCode1, u"Qu1ll!");
    uses.Record(Code::kCode2, u"s3cret");

    const auto code2 = uses.Check(Code::kCode2, u"Qu1ll!");
    ASSERT_TRUE(code2.has_value());
    EXPECT_EQ(code2->kind, FailureKind::kPasswordUsedForCode1);
    const auto code1 = uses.Check(Code::kCode1, u"s3cret");
    ASSERT_TRUE(code1.has_value());
    EXPECT_EQ(code1->kind, FailureKind::kPasswordUsedForCode2);

    EXPECT_FALSE(uses.Check(Code::kCode1, u"Qu1ll!")) << "the same code again is allowed";
    EXPECT_FALSE(uses.Check(Code::kCode2, u"s3cret"));
    EXPECT_FALSE(uses.Check(Code::kCode2, u"qu1ll!")) << "another password";
    EXPECT_FALSE(uses.Check(Code::kCode2, u"Qu1ll! "));

    // A refused password is not recorded for the other code by a later seal with the first.
    uses.Record(Code::kCode1, u"Qu1ll!");
    EXPECT_EQ(uses.Check(Code::kCode2, u"Qu1ll!")->kind, FailureKind::kPasswordUsedForCode1);
}

}  // namespace
}  // namespace codes
