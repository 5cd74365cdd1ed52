#pragma once
// The decrypt window: the received text from the clipboard, opened with its password.

#include "codes/result.h"
#include "platform/clipboard.h"
#include "platform/form.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/ss_command.h"
#include "platform/ss_panel.h"
#include "platform/text_box.h"
#include "platform/wipe.h"

namespace forms {

struct Program;

class Form3 : public platform::Form {
    Q_OBJECT
  public:
    explicit Form3(Program& program);

    platform::SSPanel SSPanel1;
    platform::SSPanel SSPanel4;
    platform::Image Image4;
    platform::SSPanel SSPanel2;
    platform::TextBox Text2;  // the received text, over Text3 until a successful decrypt
    platform::TextBox Text3;  // the decoded text
    platform::TextBox Text1;
    platform::SSPanel SSPanel3;
    platform::Label Label3;
    platform::TextBox Text4;
    platform::Label Label1;  // the received text's last six characters, under SSPanel3
    platform::Label Label2;  // the reference password, under SSPanel3
    platform::SSPanel SSPanel6;
    platform::SSCommand SSCommand1;
    platform::SSPanel SSPanel7;
    platform::SSCommand SSCommand3;
    platform::SSPanel SSPanel5;
    platform::SSPanel SSPanel8;
    platform::SSPanel SSPanel9;
    platform::SSPanel SSPanel10;
    platform::SSPanel SSPanel11;
    platform::SSPanel SSPanel12;

    // Empties the received and the decoded text, the password entry and the reference password:
    // each is set anew when the window is next activated.
    void ForgetReceived();

  protected:
    void Form_Activate() override;
    void Form_CloseRequest() override;
    void Form_Escape() override;

  private:
    void SSCommand1_Click();
    void SSPanel4_Click();
    void SSCommand3_Click();

    void OpenCode2();
    void SetReceived(const QString& received);
    void SetReferencePassword(std::u16string& reference);
    void Code2Opened(unsigned long long received, codes::Result<codes::Opened> opened,
                     platform::SecretText message);
    void Opened(codes::Result<codes::Opened> opened, const QString& message);
    void ShowMessage(const QString& message);

    bool busy_ = false;  // Code 2 is opening in the background
    // How the clipboard was read at the last activation: a text that could not be taken in is
    // told as such, not opened as an empty one.
    platform::Clipboard::ReadStatus clipboardRead_ = platform::Clipboard::ReadStatus::kNoText;
    // Counts the texts Text2 has been given: an answer carries the count of its own, so that
    // telling whether it still belongs costs nothing however long the text.
    unsigned long long received_ = 0;

    Program& program_;
};

}  // namespace forms
