// What Qt was asked to draw of a widget, one region per paint event, for
// tests of how much a change draws again.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

#include <vector>

namespace testsupport {

class PaintRecorder : public QObject {
  public:
    explicit PaintRecorder(QWidget* watched) { watched->installEventFilter(this); }
    std::vector<QRegion> painted;

    QRegion all() const {
        QRegion sum;
        for (const QRegion& r : painted) {
            sum += r;
        }
        return sum;
    }

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            painted.push_back(static_cast<QPaintEvent*>(e)->region());
        }
        return false;
    }
};

} // namespace testsupport
