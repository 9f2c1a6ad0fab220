#pragma once

// For programs that drive the windows headless: the offscreen platform, chosen
// before the application object exists, without its chatter.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace tarifolux::testing {

// The offscreen platform cannot raise a window and says so each time; nothing
// here relies on raising one.
inline void quietOffscreenMessages(QtMsgType type, const QMessageLogContext& context,
                                   const QString& message) {
    if (message.contains(QLatin1String("does not support raise()")) ||
        message.contains(QLatin1String("XDG_RUNTIME_DIR"))) {
        return;
    }
    qt_message_output(type, context, message);
}

inline void useOffscreenPlatform() {
    qInstallMessageHandler(quietOffscreenMessages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

}  // namespace tarifolux::testing
