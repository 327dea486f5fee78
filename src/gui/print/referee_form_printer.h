// The referee forms on paper: the program's spool, which draws a page of forms with QPainter on
// the printer (or into the print folder's next file) without a dialog.
#pragma once

#include <functional>
#include <vector>

#include "model/referee_forms.h"
#include "output/referee_form_layout.h"

class QPrinter;

namespace zelta {

class TurnierApp;

// Draws one page of forms on a printer whose job has not begun; false when it cannot be begun.
bool DrawRefereeFormPage(QPrinter& printer, const std::vector<RefereeForm>& forms, int formsPerPage,
                         const FormWords& words);

class PrinterFormSpool : public RefereeFormSpool {
 public:
  explicit PrinterFormSpool(TurnierApp& app) : app_(app) {}

  // Told when forms could not be printed for lack of a printer: once, until a page is
  // printed again.
  std::function<void()> onNoPrinter;

 protected:
  bool PrintPage(const std::vector<RefereeForm>& forms, int formsPerPage) override;

 private:
  TurnierApp& app_;
  bool told_ = false;
};

}  // namespace zelta
