// Drags from other programs over our windows; see foreign_drops.cpp.
#pragma once

#include <QObject>

class QWidget;

namespace pm::qt {

// Installed as an event filter of the application.
class ForeignDrops final : public QObject {
  public:
    // A top-level window of ours takes part in the desktop's drag protocol.
    static void acceptDrops(QWidget* top);

  protected:
    bool eventFilter(QObject* target, QEvent* e) override;
};

} // namespace pm::qt
