// A text limit that counts the bytes of the text's UTF-8, as the core's limits
// do, for editing widgets whose own limits count characters: an edit that
// would make the text longer is refused, so a character is never cut in half.
#pragma once

#include "pm/types.h"

#include <QValidator>

namespace pm::qt {

class ByteLimitValidator final : public QValidator {
  public:
    // `hwnd`'s text state gives the limit when an edit is checked.
    ByteLimitValidator(HWND hwnd, QObject* parent);
    State validate(QString& input, int& pos) const override;

  private:
    HWND hwnd_;
};

} // namespace pm::qt
