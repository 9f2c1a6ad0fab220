#include "ui/accessible_line_edit.hpp"

#include "ui/accessible_factory.hpp"
#include "ui/text_language.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QValidator>
#include <QVariant>

namespace tarifolux {

namespace {

// A line edit as a screen reader meets it: its text, caret, selection and
// editing, all through the line edit's public interface. A text shown as
// asterisks or not at all is not handed out.
class AccessibleLineEdit : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit AccessibleLineEdit(QLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (t == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        QString str;
        if (t == QAccessible::Value) {
            if (edit()->echoMode() == QLineEdit::Normal) {
                str = edit()->text();
            } else if (edit()->echoMode() != QLineEdit::NoEcho) {
                str = QString(edit()->text().size(), QLatin1Char('*'));
            }
        }
        return str.isEmpty() ? QAccessibleWidget::text(t) : str;
    }

    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        QString newText = text;
        if (const QValidator* validator = edit()->validator()) {
            int pos = 0;
            if (validator->validate(newText, pos) != QValidator::Acceptable) {
                return;
            }
        }
        edit()->setText(newText);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = edit()->isReadOnly();
        s.editable = !edit()->isReadOnly();
        s.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        s.selectableText = true;
        return s;
    }

    // The text of an entry has one look and one language throughout: one run
    // of attributes covers all of it, and the only one it names is the
    // language of the windows' texts.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        const int length = characterCount();
        if (offset < 0 || offset > length) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = 0;
        *endOffset = length;
        return QStringLiteral("language:") + textLanguageTag() + QLatin1Char(';');
    }

    // -- the text -----------------------------------------------------------

    int characterCount() const override { return static_cast<int>(edit()->text().size()); }

    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset || !readable()) {
            return {};
        }
        return edit()->text().mid(startOffset, endOffset - startOffset);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override {
        return ifReadable(startOffset, endOffset, [&] {
            return QAccessibleTextInterface::textBeforeOffset(caretIfAsked(offset), boundaryType,
                                                              startOffset, endOffset);
        });
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override {
        return ifReadable(startOffset, endOffset, [&] {
            return QAccessibleTextInterface::textAfterOffset(caretIfAsked(offset), boundaryType,
                                                             startOffset, endOffset);
        });
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override {
        return ifReadable(startOffset, endOffset, [&] {
            return QAccessibleTextInterface::textAtOffset(caretIfAsked(offset), boundaryType,
                                                          startOffset, endOffset);
        });
    }

    // -- caret, selection and screen positions --------------------------------

    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }

    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0) {
            return;
        }
        *startOffset = edit()->selectionStart();
        *endOffset = *startOffset + edit()->selectionLength();
    }

    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }

    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            edit()->deselect();
        }
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) {
            edit()->setSelection(startOffset, endOffset - startOffset);
        }
    }

    void scrollToSubstring(int startIndex, int endIndex) override {
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }

    // The caret's rectangle is the one position in the text that the line
    // edit tells; a character's lies as far from it as the text between them
    // is wide.
    QRect characterRect(int offset) const override {
        const QString shown = edit()->displayText();
        if (offset < 0 || offset >= shown.size()) {
            return {};
        }
        const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetricsF metrics(edit()->font());
        const int caretOffset = edit()->cursorPosition();
        const qreal caretX = caret.left() + caret.width() / 2.0;
        const qreal left = caretX + metrics.horizontalAdvance(shown.left(offset)) -
                           metrics.horizontalAdvance(shown.left(caretOffset));
        const qreal width = metrics.horizontalAdvance(shown.mid(offset, 1));
        const QRect local(qRound(left), caret.top(), qRound(width), caret.height());
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }

    int offsetAtPoint(const QPoint& point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }

    // -- editing ------------------------------------------------------------

    void deleteText(int startOffset, int endOffset) override {
        edit()->setText(edit()->text().remove(startOffset, endOffset - startOffset));
    }

    void insertText(int offset, const QString& text) override {
        edit()->setText(edit()->text().insert(offset, text));
    }

    void replaceText(int startOffset, int endOffset, const QString& text) override {
        edit()->setText(edit()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
    bool readable() const { return edit()->echoMode() == QLineEdit::Normal; }
    // A text shown as asterisks or not at all gives no piece and no offsets.
    template <class Read>
    QString ifReadable(int* startOffset, int* endOffset, Read read) const {
        if (!readable()) {
            *startOffset = *endOffset = -1;
            return {};
        }
        return read();
    }
    // -2 stands for the caret's offset.
    int caretIfAsked(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

QAccessibleInterface* lineEditFactory(const QString& className, QObject* object) {
    auto* edit = askedFor<QLineEdit>(className, object);
    return edit == nullptr ? nullptr : new AccessibleLineEdit(edit);
}

}  // namespace

void readLineEditsWholeForScreenReaders() {
    installAccessibleFactoryOnce<lineEditFactory>();
}

}  // namespace tarifolux
