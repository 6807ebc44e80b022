#include "qt/drawing_hold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace pm::qt {

namespace {

// Qt asks a top-level widget to draw what has become dirty with a posted
// UpdateRequest. Held, the request is kept back and sent again when the
// hold ends; the dirty regions stay with the widget meanwhile, so nothing
// drawn is lost, only later. Showing a window (expose) draws at once.
class DrawingHold final : public QObject {
  public:
    DrawingHold() {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { release(); });
        QCoreApplication::instance()->installEventFilter(this);
    }

    void extend(std::chrono::nanoseconds span) {
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(span);
        if (!timer_.isActive() || timer_.remainingTimeAsDuration() < ms) {
            timer_.start(ms);
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::UpdateRequest || !timer_.isActive() ||
            !watched->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        if (std::find(held_.begin(), held_.end(), widget) == held_.end()) {
            held_.emplace_back(widget);
        }
        return true;
    }

  private:
    void release() {
        std::vector<QPointer<QWidget>> held;
        held.swap(held_);
        for (const QPointer<QWidget>& widget : held) {
            if (widget) {
                QCoreApplication::postEvent(widget, new QEvent(QEvent::UpdateRequest),
                                            Qt::LowEventPriority);
            }
        }
    }

    QTimer timer_;
    std::vector<QPointer<QWidget>> held_;
};

} // namespace

void holdDrawing(std::chrono::nanoseconds span) {
    if (!QCoreApplication::instance()) {
        return;
    }
    static DrawingHold* hold = new DrawingHold; // lives as long as the application
    hold->extend(span);
}

} // namespace pm::qt
