// The layer's tracing: silent unless a developer turns a category on.
#include "pm/core/layer_fixture.h"

#include <QLoggingCategory>
#include <QString>

#include <string>
#include <vector>

using namespace coretest;

namespace {

// Qt takes a plain function as its message handler, one that can carry no state, so the handler
// and the tests share this list.
std::vector<std::string>& traced() {
    static std::vector<std::string> lines;
    return lines;
}

// Lines without a category or from outside "pm." are dropped. The rest are kept as "category:
// text", the form the prefixes given to anyStartsWith rely on.
void keepLayerLines(QtMsgType, const QMessageLogContext& context, const QString& text) {
    if (context.category && std::string(context.category).starts_with("pm.")) {
        traced().push_back(std::string(context.category) + ": " + text.toStdString());
    }
}

class Tracing : public LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        traced().clear();
        previous_ = qInstallMessageHandler(keepLayerLines);
    }
    void TearDown() override {
        // Handler and filter rules are process-wide, so both are put back before the base fixture
        // goes down.
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules(QString());
        LayerTest::TearDown();
    }
    // Sends and posts one message each, then moves the focus.
    void traceSomething() {
        const HWND dlg =
            WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kDialog, nullptr);
        ASSERT_NE(dlg, NULLHANDLE);
        // Whatever loading the dialog traced is dropped; the checks see only what follows.
        traced().clear();
        WinSendMsg(dlg, WM_USER + 7, MPVOID, MPVOID);
        WinPostMsg(dlg, WM_USER + 8, MPVOID, MPVOID);
        WinSetFocus(HWND_DESKTOP, dlg);
        WinDestroyWindow(dlg);
    }

  private:
    QtMessageHandler previous_ = nullptr;
};

bool anyStartsWith(const std::string& prefix) {
    for (const std::string& l : traced()) {
        if (l.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

TEST_F(Tracing, IsSilentByDefault) {
    traceSomething();
    // The message after << is evaluated only on failure, when the list has a front element.
    EXPECT_TRUE(traced().empty()) << traced().front();
}

TEST_F(Tracing, RulesTurnOnMessagesAndFocus) {
    QLoggingCategory::setFilterRules("pm.messages.debug=true\npm.focus.debug=true");
    traceSomething();
    // WM_USER is 0x1000, hence 0x1007 for the message sent as WM_USER + 7.
    EXPECT_TRUE(anyStartsWith("pm.messages: send 0x1007 to "));
    EXPECT_TRUE(anyStartsWith("pm.messages: post 0x1008 to "));
    EXPECT_TRUE(anyStartsWith("pm.focus: focus "));
}

} // namespace
