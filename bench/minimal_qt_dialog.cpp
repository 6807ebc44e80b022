// The smallest honest comparison for Tavrel's main panel: a Qt Widgets
// dialog with four buttons, a label and a group box, centred, nothing else.
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle("Minimal");
    dialog.setFixedSize(380, 170);
    auto* group = new QGroupBox("Edit", &dialog);
    group->setGeometry(40, 20, 150, 110);
    const char* texts[] = {"&Startup Events", "Shut&down Events", "&Preferences", "&About"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(texts[i], &dialog);
        b->setGeometry(i < 2 ? 50 : 200, 40 + (i % 2) * 40, 125, 30);
    }
    auto* label = new QLabel("F1=Help", &dialog);
    label->setGeometry(5, 150, 370, 18);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    dialog.move((screen.width() - 380) / 2, (screen.height() - 170) / 2);
    dialog.show();
    return app.exec();
}
