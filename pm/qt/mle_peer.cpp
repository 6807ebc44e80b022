// The multi-line edit as a QPlainTextEdit. The widget's line breaks are LF;
// the window's text holds CR LF. Edits go into the window's text at once and
// are reported to the core, which holds them to the text limit.
#include "controls/text_edit.h"
#include "core/display_messages.h"
#include "core/layer_access.h"
#include "pm/controls.h"
#include "pm/win.h"
#include "qt/peer.h"

#include <QPlainTextEdit>

namespace pm::qt {

namespace {

// Each LF of the widget becomes CR LF before the conversion to UTF-8, so "a\nb" grows from three
// characters to four. The input must use bare LF, as the widget's text does: a CR LF in it would
// come out as CR CR LF.
std::string toWindowText(const QString& shown) {
    QString s = shown;
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return layerText(s);
}

// Only whole CR LF pairs are folded. A lone LF in the window's text stays a line break here and
// goes back as CR LF with the user's next edit.
QString toShown(const std::string& text) {
    QString s = qtText(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

class MleWidget final : public QPlainTextEdit, public Peer {
  public:
    MleWidget(pm::core::Window& w, QWidget* parent) : QPlainTextEdit(parent), Peer(w.hwnd) {
        setWidgetWindow(this, w.hwnd);
        QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
            if (syncing_) {
                return;
            }
            if (pm::core::Window* win = pm::core::rawWindow(hwnd())) {
                win->text = toWindowText(toPlainText());
                pm::core::postInput(hwnd(), pm::core::WM_DISPLAYEDIT, MPVOID, MPVOID);
            }
        });
    }
    QWidget* widget() override { return this; }

    void sync(pm::core::Window& w) override {
        Peer::sync(w);
        setReadOnly(w.style & MLS_READONLY);
        setLineWrapMode((w.style & MLS_WORDWRAP) ? QPlainTextEdit::WidgetWidth
                                                 : QPlainTextEdit::NoWrap);
        setFrameStyle((w.style & MLS_BORDER) ? (QFrame::StyledPanel | QFrame::Sunken)
                                             : QFrame::NoFrame);
        setTabChangesFocus(w.style & MLS_IGNORETAB);
        setVerticalScrollBarPolicy((w.style & MLS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                           : Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy((w.style & MLS_HSCROLL) ? Qt::ScrollBarAsNeeded
                                                             : Qt::ScrollBarAlwaysOff);
        const QString shown = toShown(w.text);
        // setPlainText resets the cursor and the undo history, so it runs only when the texts
        // differ.
        if (toPlainText() != shown) {
            // setPlainText emits textChanged before it returns; the flag keeps the handler from
            // storing this text back and reporting it as the user's edit.
            syncing_ = true;
            const int at = textCursor().position();
            setPlainText(shown);
            QTextCursor c = textCursor();
            // The cursor returns to its old offset, held to the new length: offset 10 in a text
            // now 4 characters long becomes 4. A selection is not restored.
            c.setPosition(std::min(at, static_cast<int>(shown.size())));
            setTextCursor(c);
            syncing_ = false;
        }
    }

  private:
    bool syncing_ = false;
};

} // namespace

Peer* makeMlePeer(pm::core::Window& w, QWidget* parent) {
    return new MleWidget(w, parent);
}

} // namespace pm::qt
