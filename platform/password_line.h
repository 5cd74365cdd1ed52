#pragma once
// A one-line password entry that never lets Qt hold what was typed. A QLineEdit copies its text
// as it pleases and frees the copies unwiped (Qt 6.8 builds one on every paint), so this entry
// gives it stand-ins instead: a private-use character for each character typed, each used once,
// while what they stand for lives here alone and is wiped when the text is set anew.
//
// The editing stays Qt's own. Since every stand-in is distinct, whatever Qt does to them (typing
// over a selection, deleting a word, undoing) reads back exactly as the same edit of the typed
// text; and the entry shows a "*" for each, as it would for the units themselves. Every way text
// comes in (keys, input methods, pasting by key, menu or middle button, dropping) is turned into
// stand-ins before Qt sees it.

#include <QClipboard>
#include <QLineEdit>
#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <vector>

namespace platform {

class PasswordLine : public QLineEdit {
    Q_OBJECT
  public:
    explicit PasswordLine(QWidget* parent);
    ~PasswordLine() override;
    PasswordLine(const PasswordLine&) = delete;
    PasswordLine& operator=(const PasswordLine&) = delete;

    // What the entry's text stands for, unit for unit.
    QString Typed() const;
    // Replaces the text, as setText does, wiping every unit stood for until now.
    void SetTyped(QStringView typed);

    // Stand-ins available between two settings of the text; also the longest text it holds.
    static constexpr qsizetype kCapacity = 0xF900 - 0xE000;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    QString StandIns(QStringView typed);
    bool Fits(QStringView typed) const;
    char16_t StoodFor(char16_t unit) const;
    void ForgetUnused(const QString& standIns, const QString& textBefore);
    void Renew();
    void Paste(QClipboard::Mode mode);
    void Forget();

    static constexpr std::size_t kPairs = 0x80;

    std::vector<char16_t> units_;           // units_[i] is what U+E000 + i stands for
    std::array<char16_t, kPairs> highs_{};  // pair p stands for highs_[p], lows_[p]
    std::array<char16_t, kPairs> lows_{};
    std::size_t pairs_ = 0;
    struct Mark {
        std::size_t units = 0;
        std::size_t pairs = 0;
    } madeFrom_;  // where the last stand-ins made begin
};

}  // namespace platform
