#include "forms/form5.h"

#include "forms/furniture.h"
#include "forms/program.h"
#include "platform/accessibility.h"

namespace forms {
namespace {

constexpr int kSplashMilliseconds = 2000;

// The number the text begins with, or 0 when it begins with none ("Text1" counts as 0).
long long LeadingNumber(const QString& text) {
    qsizetype at = 0;
    while (at < text.size() && text[at] == u' ') {
        ++at;
    }
    const bool negative = at < text.size() && text[at] == u'-';
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) {
        ++at;
    }
    long long value = 0;
    // Capped well above anything the timer writes, so a long run of digits cannot overflow.
    for (; at < text.size() && text[at].isDigit() && value < 1'000'000'000'000LL; ++at) {
        value = value * 10 + text[at].digitValue();
    }
    return negative ? -value : value;
}

}  // namespace

Form5::Form5(Program& program)
    : Form({.caption = "",
            .bounds = {3960, 2925, 3495, 2430},
            .titleBar = platform::TitleBar::None,
            .icon = ":/icon-second.svg"}),
      Text1(this, {360, 0, 1215, 375}, {.visible = false}, "Text1"),
      Timer1(this),
      SSPanel1(this, {120, 120, 3255, 2175}),
      SSPanel4(&SSPanel1, {120, 120, 3015, 1935}),
      Image4(&SSPanel4, {120, 120, 2805, 735}, kLogoPicture),
      Image1(&SSPanel4, {120, 960, 2805, 735}, ":/encryption.svg"),
      Shape1(this, {0, 0, 3495, 2415}, {.border = platform::Maroon, .borderWidth = 5}),
      program_(program) {
    platform::SetAccessibleName(Image4, kLogoName);
    platform::SetAccessibleName(Image1, "Encryption");
    connect(&Timer1, &platform::Timer::Tick, this, &Form5::Timer1_Tick);
    // No caption to read: screen readers name the window by what its two pictures say.
    platform::SetAccessibleName(*this, "Quillmoor Encryption");
}

void Form5::Form_Load() {
    Timer1.SetInterval(1000);
}

void Form5::Timer1_Tick() {
    Text1.SetText(QString::number(LeadingNumber(Text1.Text()) + Timer1.Interval()));
    if (LeadingNumber(Text1.Text()) == kSplashMilliseconds) {
        Timer1.SetInterval(0);
        program_.form1->Show();
        Hide();
    }
}

}  // namespace forms
