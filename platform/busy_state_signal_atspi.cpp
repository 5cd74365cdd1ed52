/*
 * Announces a busy change first as a Qt accessibility event, then as a hand-built StateChanged
 * signal on D-Bus. The struct and its stream operators serve that signal's last argument, a bus
 * name paired with an object path. Without active accessibility, a connected bus or an accessible
 * interface, only the Qt event goes out.
 */
#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QWidget>

#include "platform/busy_state_signal.h"

// AT-SPI: the signal goes out on Qt's own connection to the accessibility bus, so that readers
// take it as the program's, for the object path Qt gives the window.
namespace platform {
namespace {

struct ApplicationReference {
    QString service;
    QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& out, const ApplicationReference& reference) {
    out.beginStructure();
    out << reference.service << reference.path;
    out.endStructure();
    return out;
}

// Registering the type takes both operators, though sending only writes; the fields must keep the
// same order in each.
const QDBusArgument& operator>>(const QDBusArgument& in, ApplicationReference& reference) {
    in.beginStructure();
    in >> reference.service >> reference.path;
    in.endStructure();
    return in;
}

}  // namespace
}  // namespace platform

Q_DECLARE_METATYPE(platform::ApplicationReference)

namespace platform {

void SignalBusyState(QWidget& window, bool busy) {
    QAccessible::State changed;
    // Marks which state changed, not its new value, so it is true when work ends too.
    changed.busy = true;
    QAccessibleStateChangeEvent event(&window, changed);
    QAccessible::updateAccessibility(&event);

    // Looks up a connection already open under this name; it never opens one.
    QDBusConnection bridge("a11y");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&window);
    if (!QAccessible::isActive() || !bridge.isConnected() || accessible == nullptr) {
        return;
    }
    static const QMetaType registered = qDBusRegisterMetaType<ApplicationReference>();
    (void)registered;
    const QString path =
        "/org/a11y/atspi/accessible/" + QString::number(QAccessible::uniqueId(accessible));
    QDBusMessage signal =
        QDBusMessage::createSignal(path, "org.a11y.atspi.Event.Object", "StateChanged");
    // The int cast keeps D-Bus from typing the flag as a boolean: busy sends 1, done sends 0.
    signal << QString("busy") << int(busy ? 1 : 0) << 0 << QVariant::fromValue(QDBusVariant(0))
           << QVariant::fromValue(ApplicationReference{
                  bridge.baseService(), QDBusObjectPath("/org/a11y/atspi/accessible/root")});
    bridge.send(signal);
}

}  // namespace platform
