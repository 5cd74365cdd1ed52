#include "platform/password_line.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>

#include "platform/wipe.h"

namespace platform {
namespace {

constexpr char16_t kFirstStandIn = 0xE000;
// Halves of the private-use characters U+F0000 and on: pair p is U+DB80 + p, U+DC00 + p.
constexpr char16_t kFirstHighHalf = 0xDB80;
constexpr char16_t kFirstLowHalf = 0xDC00;

// Whether Qt would take the key's text as typing, given no other meaning of the key.
bool LooksTyped(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    const QChar first = text.front();
    const bool pair = first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate();
    return first.isPrint() || pair || first.category() == QChar::Other_Format ||
           first.category() == QChar::Other_PrivateUse;
}

// Qt takes a format character (a joiner, a direction mark) even typed with Ctrl held, which some
// keyboards need for it; a stand-in typed so is refused.
bool IsFormatCharacter(const QString& text) {
    return !text.isEmpty() && text.front().category() == QChar::Other_Format;
}

QClipboard::Mode PasteModeOf(const QKeyEvent& event) {
    const bool selectionKeys = event.key() == Qt::Key_Insert &&
                               event.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    return selectionKeys && QGuiApplication::clipboard()->supportsSelection()
               ? QClipboard::Selection
               : QClipboard::Clipboard;
}

}  // namespace

PasswordLine::PasswordLine(QWidget* parent) : QLineEdit(parent) {
    setEchoMode(QLineEdit::Password);
    setMaxLength(int(kCapacity));
    units_.reserve(kCapacity);  // never moved, so never left behind unwiped
}

PasswordLine::~PasswordLine() {
    Forget();
}

QString PasswordLine::Typed() const {
    const QString shown = text();
    QString typed(shown.size(), Qt::Uninitialized);
    std::transform(shown.cbegin(), shown.cend(), typed.begin(),
                   [this](QChar unit) { return QChar(StoodFor(unit.unicode())); });
    return typed;
}

// Each half of a pair's stand-in stands for its own half, since Qt may delete one alone.
char16_t PasswordLine::StoodFor(char16_t unit) const {
    if (unit >= kFirstStandIn && unit - kFirstStandIn < units_.size()) {
        return units_[unit - kFirstStandIn];
    }
    if (unit >= kFirstHighHalf && unit - kFirstHighHalf < pairs_) {
        return highs_[unit - kFirstHighHalf];
    }
    if (unit >= kFirstLowHalf && unit - kFirstLowHalf < pairs_) {
        return lows_[unit - kFirstLowHalf];
    }
    return unit;
}

void PasswordLine::SetTyped(QStringView typed) {
    Forget();
    setText(StandIns(typed));
}

// A surrogate pair stands in for a surrogate pair, so that Qt steps over and deletes it as one
// character, as it would the pair typed.
QString PasswordLine::StandIns(QStringView typed) {
    if (!Fits(typed)) {
        Renew();
    }
    madeFrom_ = {units_.size(), pairs_};
    QString standIns;
    standIns.reserve(typed.size());
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const bool pair =
            typed[i].isHighSurrogate() && i + 1 < typed.size() && typed[i + 1].isLowSurrogate();
        if (units_.size() + pairs_ * 2 + (pair ? 2 : 1) > std::size_t(kCapacity) ||
            (pair && pairs_ == kPairs)) {
            break;
        }
        if (pair) {
            highs_[pairs_] = typed[i].unicode();
            lows_[pairs_] = typed[++i].unicode();
            standIns.append(QChar(char16_t(kFirstHighHalf + pairs_)));
            standIns.append(QChar(char16_t(kFirstLowHalf + pairs_)));
            ++pairs_;
        } else {
            standIns.append(QChar(char16_t(kFirstStandIn + units_.size())));
            units_.push_back(typed[i].unicode());
        }
    }
    return standIns;
}

bool PasswordLine::Fits(QStringView typed) const {
    std::size_t pairs = 0;
    for (qsizetype i = 0; i + 1 < typed.size(); ++i) {
        if (typed[i].isHighSurrogate() && typed[i + 1].isLowSurrogate()) {
            ++pairs;
            ++i;
        }
    }
    return pairs_ + pairs <= kPairs &&
           units_.size() + pairs_ * 2 + std::size_t(typed.size()) <= std::size_t(kCapacity);
}

// Stand-ins Qt did not take (the key meant something else, the entry was full) never reach its
// undo history, so what they stand for can go at once. They are the last ones made.
void PasswordLine::ForgetUnused(const QString& standIns, const QString& textBefore) {
    if (standIns.isEmpty() || (text() != textBefore && text().contains(standIns.front()))) {
        return;
    }
    WipeMemory(units_.data() + madeFrom_.units,
               (units_.size() - madeFrom_.units) * sizeof(char16_t));
    units_.resize(madeFrom_.units);
    WipeMemory(highs_.data() + madeFrom_.pairs, (pairs_ - madeFrom_.pairs) * sizeof(char16_t));
    WipeMemory(lows_.data() + madeFrom_.pairs, (pairs_ - madeFrom_.pairs) * sizeof(char16_t));
    pairs_ = madeFrom_.pairs;
}

// Every stand-in has been used once: the same text again, in fresh ones, caret and selection
// kept. Qt forgets its undo history, which in a password entry only ever clears it.
void PasswordLine::Renew() {
    const int cursor = cursorPosition();
    const int start = selectionStart();
    const int length = selectionLength();
    QString typed = Typed();
    Forget();
    setText(StandIns(typed));
    Release(typed);
    if (length == 0) {
        setCursorPosition(cursor);
    } else if (cursor == start) {
        setSelection(start + length, -length);
    } else {
        setSelection(start, length);
    }
}

void PasswordLine::Forget() {
    WipeMemory(units_.data(), units_.capacity() * sizeof(char16_t));
    units_.clear();
    WipeMemory(highs_.data(), sizeof(highs_));
    WipeMemory(lows_.data(), sizeof(lows_));
    pairs_ = 0;
}

void PasswordLine::Paste(QClipboard::Mode mode) {
    QString pasted = QGuiApplication::clipboard()->text(mode);
    if (!pasted.isEmpty() || hasSelectedText()) {
        const QString before = text();
        const QString standIns = StandIns(pasted);
        insert(standIns);
        ForgetUnused(standIns, before);
    }
    Release(pasted);
}

void PasswordLine::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly() && event->matches(QKeySequence::Paste)) {
        Paste(PasteModeOf(*event));
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (!LooksTyped(typed)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString before = text();
    const QString standIns = StandIns(typed);
    QKeyEvent standIn(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                      event->nativeVirtualKey(), event->nativeModifiers(), standIns,
                      event->isAutoRepeat(), quint16(event->count()), event->device());
    QLineEdit::keyPressEvent(&standIn);
    if (!standIn.isAccepted() && !isReadOnly() && IsFormatCharacter(typed)) {
        insert(standIns);
        standIn.accept();
    }
    ForgetUnused(standIns, before);
    event->setAccepted(standIn.isAccepted());
}

void PasswordLine::inputMethodEvent(QInputMethodEvent* event) {
    const QString committed = event->commitString();
    if (committed.isEmpty() && event->preeditString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    const QString before = text();
    const QString standIns = StandIns(committed);
    // Text still being composed is shown only, never kept: stars of its length are enough.
    QInputMethodEvent standIn(QString(event->preeditString().size(), u'*'), event->attributes());
    standIn.setCommitString(standIns, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&standIn);
    ForgetUnused(standIns, before);
    event->setAccepted(standIn.isAccepted());
}

void PasswordLine::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        Paste(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void PasswordLine::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        // Qt 6.4 connects its Paste by name, later versions by pointer.
        const bool isPaste = disconnect(action, &QAction::triggered, this, &QLineEdit::paste) ||
                             disconnect(action, SIGNAL(triggered()), this, SLOT(paste()));
        if (isPaste) {
            connect(action, &QAction::triggered, this, [this] { Paste(QClipboard::Clipboard); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void PasswordLine::dropEvent(QDropEvent* event) {
    if (isReadOnly() || !event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    QString dropped = event->mimeData()->text();
    const QString before = text();
    const QString standIns = StandIns(dropped);
    Release(dropped);
    QMimeData standInData;
    standInData.setText(standIns);
    QDropEvent standIn(event->position(), event->possibleActions(), &standInData, event->buttons(),
                       event->modifiers());
    standIn.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&standIn);
    ForgetUnused(standIns, before);
    event->setDropAction(standIn.dropAction());
    event->setAccepted(standIn.isAccepted());
}

}  // namespace platform
