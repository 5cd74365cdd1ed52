#include <QAction>
#include <QKeySequence>
#include <QStringList>

#include "platform/menu_item_keys.h"

// AT-SPI readers take a menu item's key binding as "mnemonic;full path;accelerator", each key
// named as GTK names it ("u", "<Control>z"): Orca speaks the third field as the item's shortcut,
// and a lone field, which is all Qt's bridge sends, as no accelerator at all. The bridge joins
// the fields with ';'.

namespace platform {
namespace {

// The key the underlined letter stands for, as typed while the menu is open: no modifier.
QString MnemonicKey(const QString& label) {
    const QString shown = label.section(u'\t', 0, 0);
    for (qsizetype i = 0; i + 1 < shown.size(); ++i) {
        if (shown[i] != u'&') {
            continue;
        }
        if (shown[i + 1] != u'&') {
            return shown[i + 1].toLower();
        }
        ++i;  // "&&" is a literal '&'
    }
    return {};
}

QString KeyName(Qt::Key key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return QChar(char16_t(key)).toLower();
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35) {
        return QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
    }
    return QKeySequence(key).toString(QKeySequence::PortableText);
}

QString AcceleratorName(const QKeySequence& shortcut) {
    if (shortcut.isEmpty()) {
        return {};
    }
    const QKeyCombination first = shortcut[0];
    const Qt::KeyboardModifiers modifiers = first.keyboardModifiers();
    QString name;
    if (modifiers & Qt::ShiftModifier) {
        name += QLatin1String("<Shift>");
    }
    if (modifiers & Qt::ControlModifier) {
        name += QLatin1String("<Control>");
    }
    if (modifiers & Qt::AltModifier) {
        name += QLatin1String("<Alt>");
    }
    if (modifiers & Qt::MetaModifier) {
        name += QLatin1String("<Super>");
    }
    return name + KeyName(first.key());
}

// Qt's own menus (a line edit's) write the shortcut into the label, after a tab, and set none.
QKeySequence ShortcutOf(const QAction& item) {
    if (!item.shortcut().isEmpty()) {
        return item.shortcut();
    }
    return QKeySequence::fromString(item.text().section(u'\t', 1), QKeySequence::NativeText);
}

}  // namespace

QStringList MenuItemKeys(const QAction& item) {
    const QString mnemonic = MnemonicKey(item.text());
    const QString accelerator = AcceleratorName(ShortcutOf(item));
    if (mnemonic.isEmpty() && accelerator.isEmpty()) {
        return {};
    }
    return {mnemonic, QString(), accelerator};
}

}  // namespace platform
