/*
 * Places the texts, lines and boxes of referee forms on one page, working down each form row by
 * row. LayoutRefereeForms divides the page height into slots, counts the rows a form needs,
 * derives a line pitch from that count and moves y down by it while writing. The count and the
 * drawing must stay in step, or a form runs out of its slot. MakeFormWords supplies the words, and
 * its referee and signature flags affect both the count and the rows drawn.
 */
#include "output/referee_form_layout.h"

#include <algorithm>
#include <cctype>

#include "app/text_ids.h"
#include "model/turnier_app.h"
#include "sport/sport.h"

namespace zelta {

namespace {

constexpr const char* kSignatureRule = "_______________________";

std::string Formatted(const std::tm& time, const char* format) {
  char buffer[32];
  const std::size_t n = std::strftime(buffer, sizeof buffer, format, &time);
  return std::string(buffer, n);
}

// Decides both how many rows are counted for the pitch and what is drawn, so both places must ask
// this function.
bool TallyBoxes(int pointsPerSet) {
  return pointsPerSet >= 2 && pointsPerSet <= 13;
}

// The player's name in the first row of a team, after the entry's start number when it has one.
std::string WithStartNumber(const std::string& entryName, const std::string& player) {
  const int number = LeadingStartNumber(entryName);
  return number > 0 ? std::to_string(number) + " " + player : player;
}

}  // namespace

FormWords MakeFormWords(const TurnierApp& app, const std::tm& now) {
  FormWords w;
  w.placeKind = PlaceKind(app.sport(), app.languageIndex());
  w.date = app.Text(kTextDate);
  w.discipline = app.Text(kTextDiscipline);
  w.time = app.Text(kTextTime);
  w.referee = app.Text(kTextReferee);
  w.winner = app.Text(kTextWinner);
  w.signatures = app.Text(kTextSignatures);
  w.today = Formatted(now, "%d.%m.%Y");
  w.now = Formatted(now, "%H:%M");
  w.refereeLine = app.sport().refereeLine();
  w.signatureLine = app.sport().signatureLine();
  w.jobName = app.Text(kTextFooterMaker);
  return w;
}

int LeadingStartNumber(const std::string& entryName) {
  int number = 0;
  for (const char ch : entryName) {
    // isdigit is undefined for most negative values, which a plain char may hold for the bytes of
    // UTF-8 letters.
    if (!std::isdigit(static_cast<unsigned char>(ch))) break;
    // The cap is applied at each digit, so the largest intermediate value is 10000009 and a long
    // run of digits cannot overflow.
    number = std::min(number * 10 + (ch - '0'), 1000000);
  }
  return number;
}

RefereeFormPage LayoutRefereeForms(const std::vector<RefereeForm>& forms, int formsPerPage,
                                   const FormPageMetrics& metrics, const FormWords& words) {
  RefereeFormPage page;
  // m is at least 1, so the division below is defined; a single form with formsPerPage 3 still
  // fills only a third of the page.
  const int m = std::max(static_cast<int>(forms.size()), std::clamp(formsPerPage, 1, 3));
  page.slots = m;
  const int W = metrics.width;
  const int S = metrics.height / m;
  // For a height of 3000 and three slots, S is 1000, the gap 30 and the form 970 high; half the
  // gap lies above each form, so the second starts at 1015.
  const int g = static_cast<int>(S * 0.03);
  const int F = S - g;
  const int d = static_cast<int>(W * 0.06);
  const int x0 = W / 2;
  const int xr = static_cast<int>(W * 0.7);
  const int c = metrics.charWidth;
  const int h = metrics.charHeight;

  auto text = [&page](std::string s, int x, int y, FormAnchor anchor, bool bold = false) {
    page.texts.push_back({std::move(s), x, y, anchor, bold});
  };

  for (int k = 0; k < static_cast<int>(forms.size()); ++k) {
    const RefereeForm& f = forms[static_cast<std::size_t>(k)];
    const int t = g / 2 + k * S;
    const int r = words.refereeLine ? 1 : 0;
    const int s = words.signatureLine ? 1 : 0;
    const int n = TallyBoxes(f.pointsPerSet) ? std::max(f.setsToWin, 0) : 1;
    // The 7 stands for two heading rows, three blank rows, the winner row and a spare one at the
    // bottom. With F 970, both optional lines, two players and 3 rows of tally boxes, the pitch is
    // 970 / (1 + 1 + 2 + 3 + 7) = 69, and the last text stands 13 * 69 = 897 below the form's top.
    const int p = F / std::max(1, r + s + std::max(f.playersPerEntry, 2) + n + 7);
    page.formTops.push_back(t);
    page.pitches.push_back(p);

    // Also drawn below the last form when empty slots follow.
    if (k < m - 1) page.lines.push_back({0, t + F, W, t + F, true});

    int y = t + p;
    text(words.placeKind + " :  " + (f.court > 0 ? std::to_string(f.court) : std::string()), 0, y,
         FormAnchor::Left);
    text(words.date + " : " + words.today, xr, y, FormAnchor::Left);
    y += p;
    std::string discipline = words.discipline + " :  " + f.disciplineName;
    if (f.groupNumber > 0) discipline += "  (" + std::to_string(f.groupNumber) + ")";
    text(discipline, 0, y, FormAnchor::Left);
    text(words.time + " :  " + words.now, xr, y, FormAnchor::Left);
    if (words.refereeLine) {
      y += p;
      text(words.referee + " :", 0, y, FormAnchor::Left);
    }
    y += 2 * p;

    if (f.playersPerEntry > 2) {
      // A team: one row per player, the clubs only where they change from the row above.
      const int rows = std::min(f.playersPerEntry, 3);
      for (int i = 0; i < rows; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // The test for i == 0 must come first, as slot - 1 has no valid value in the first row.
        if (i == 0 || f.homePlayerClubs[slot] != f.homePlayerClubs[slot - 1])
          text(f.homePlayerClubs[slot], d, y, FormAnchor::Left);
        text(i == 0 ? WithStartNumber(f.homeName, f.homePlayers[slot]) : f.homePlayers[slot],
             x0 - 2 * c, y, FormAnchor::Right, true);
        if (i == 1) text("-", x0, y, FormAnchor::Center);
        text(i == 0 ? WithStartNumber(f.guestName, f.guestPlayers[slot]) : f.guestPlayers[slot],
             x0 + 2 * c, y, FormAnchor::Left, true);
        if (i == 0 || f.guestPlayerClubs[slot] != f.guestPlayerClubs[slot - 1])
          text(f.guestPlayerClubs[slot], W - d, y, FormAnchor::Right);
        y += p;
      }
    } else {
      text("-", x0, y, FormAnchor::Center, true);
      text(f.homeName, x0 - 2 * c, y, FormAnchor::Right, true);
      text(f.guestName, x0 + 2 * c, y, FormAnchor::Left, true);
      y += p;
      text("-", x0, y, FormAnchor::Center);
      text(f.homeClubs, x0 - 2 * c, y, FormAnchor::Right);
      text(f.guestClubs, x0 + 2 * c, y, FormAnchor::Left);
      y += p;
    }
    y += p;

    if (TallyBoxes(f.pointsPerSet)) {
      // One row per set to win: a box of P cells for each side, each cell numbered. The
      // numbers stand in the middle of their cells, so that they line up with the cells in any
      // font.
      const int P = f.pointsPerSet;
      for (int row = 0; row < f.setsToWin; ++row) {
        const int top = y - h - 3;
        // Both boxes keep a distance of c from the centre. With x0 500, c 10 and P 11 they run
        // from 160 to 490 and from 510 to 840; the left box's number 1 is centred at 175 in its
        // cell from 160 to 190.
        for (const int left : {x0 - (3 * P + 1) * c, x0 + c}) {
          const int right = left + 3 * P * c;
          page.boxes.push_back({left, top, right, y});
          for (int x = left + 3 * c; x < right; x += 3 * c)
            page.lines.push_back({x, top, x, y, false});
          for (int point = 1; point <= P; ++point)
            text(std::to_string(point), left + 3 * (point - 1) * c + 3 * c / 2, y,
                 FormAnchor::Center);
        }
        y += p;
      }
    } else {
      // Any score: a blank score for every set that may be played.
      std::string blanks;
      // Winning 3 sets can take 5, which gives 5 blanks; with setsToWin 0 none are added.
      for (int i = 0; i < 2 * f.setsToWin - 1; ++i)
        blanks += "    :    ";
      text(blanks, x0, y, FormAnchor::Center);
      y += p;
    }
    y += p;

    text(words.winner + " :        " + kSignatureRule, 0, y, FormAnchor::Left);
    if (words.signatureLine) {
      y += p;
      text(words.signatures + " :  " + kSignatureRule + "   " + kSignatureRule, 0, y,
           FormAnchor::Left);
    }
  }
  return page;
}

}  // namespace zelta
