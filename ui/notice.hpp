#pragma once

#include <QWidget>

namespace tarifolux {

// A notification for screen readers: a window's text to be heard at once,
// without the focus moving. Screen readers present a notification when it is
// shown; on screen it takes no room and shows nothing.
//
// Stands in for QAccessibleAnnouncementEvent, which Qt has from 6.8 on and
// Qt 6.4 lacks: before it, Qt had no call that makes a screen reader speak.
// The test QtStillNeeds.TheNoticeForAnnouncements
// (tests/qt_workarounds_test.cpp) fails once the Qt built with has it.
class Notice : public QWidget {
    Q_OBJECT

public:
    explicit Notice(QWidget* parent);

    // Shows the notification anew with this text, so it is heard once more.
    void tell(const QString& text);

signals:
    // Each time the notification has been shown, with its text.
    void told(const QString& text);
};

}  // namespace tarifolux
