#pragma once

// The printed page of referee forms as drawing instructions: where each text, line and tally
// box goes on a page of a given size, for one to three forms. The desktop program measures its
// printer's font and draws what this plans.

#include <ctime>
#include <string>
#include <vector>

#include "model/referee_forms.h"

namespace zelta {

class TurnierApp;

// The printer's page in its device units and its default font's measures.
struct FormPageMetrics {
  int width = 0;      // printable width
  int height = 0;     // printable height
  int charWidth = 0;  // average character width of the default font
  int charHeight = 0;
};

// The fixed words of a form in the current language and sport, and the moment printed.
struct FormWords {
  std::string placeKind;  // "Court", "Table", ...
  std::string date;       // "Date"
  std::string discipline;
  std::string time;
  std::string referee;
  std::string winner;
  std::string signatures;
  std::string today;  // dd.mm.yyyy
  std::string now;    // HH:MM
  bool refereeLine = false;
  bool signatureLine = false;
  std::string jobName;  // the maker's line names the print job
};
FormWords MakeFormWords(const TurnierApp& app, const std::tm& now);

enum class FormAnchor { Left, Right, Center };

// A text whose cell's bottom edge stands at y; x is its left end, right end or centre.
struct FormText {
  std::string text;
  int x = 0;
  int y = 0;
  FormAnchor anchor = FormAnchor::Left;
  bool bold = false;
};

struct FormLine {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  bool dotted = false;
};

struct FormBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct RefereeFormPage {
  std::vector<FormText> texts;
  std::vector<FormLine> lines;  // separators and the cell walls inside the tally boxes
  std::vector<FormBox> boxes;   // tally box outlines
  int slots = 0;                // forms the page is divided for
  std::vector<int> formTops;    // top of each form drawn
  std::vector<int> pitches;     // line pitch of each form drawn
};

// One page for `forms` (at most three are expected): the page is cut into as many slots as
// `formsPerPage` (1..3) asks, or more when more forms wait, and each form fills its slot.
RefereeFormPage LayoutRefereeForms(const std::vector<RefereeForm>& forms, int formsPerPage,
                                   const FormPageMetrics& metrics, const FormWords& words);

// The start number at the front of an entry's name ("007 Hans" gives 7); 0 without one.
int LeadingStartNumber(const std::string& entryName);

}  // namespace zelta
