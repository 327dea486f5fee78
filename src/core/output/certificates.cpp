/*
 * Turns a range of places in one discipline into "#"-separated lines and appends them to a file.
 * ExportCertificates drives the steps: the values are asked for first, then the path, and
 * WriteCertificates joins the file's old content with the output of CertificateLines. ValidValues
 * guards the dialog's answer, the line making and the writing alike, so values filled in by
 * another caller meet the same conditions.
 */
#include "output/certificates.h"

#include <algorithm>

#include "app/text_ids.h"
#include "app/texts.h"
#include "model/document.h"
#include "model/records.h"
#include "model/turnier_app.h"

namespace zelta {

namespace {

constexpr int kMaxRank = 32767;

// The null test comes first, and Contains ties the pointer to this document before
// CertificateLines dereferences it. Ranks 2 to 2 pass, 3 to 1 do not.
bool ValidValues(const Document& doc, const CertificateValues& v) {
  return v.discipline && doc.DisziListe.Contains(v.discipline) && v.fromRank >= 1 &&
         v.toRank <= kMaxRank && v.fromRank <= v.toRank;
}

// The column order has to match the line built in CertificateLines.
std::string HeaderLine(const TurnierApp& app) {
  return app.Text(kTextDiscipline) + "#" + app.Text(kTextRank) + "#" + app.Text(kTextName) + "#" +
         app.Text(kTextClub) + "\n";
}

}  // namespace

std::vector<Diszi*> CertificateDisciplines(const Document& doc) {
  std::vector<Diszi*> result;
  for (Diszi* d : doc.DisziListe)
    if (d->HasPlaces()) result.push_back(d);
  return result;
}

bool CertificatesEnabled(const Document& doc) {
  return !CertificateDisciplines(doc).empty();
}

std::optional<CertificateValues> AskCertificateValues(Document& doc) {
  TurnierApp& app = doc.app;
  const std::vector<Diszi*> disciplines = CertificateDisciplines(doc);
  if (disciplines.empty()) return std::nullopt;
  std::vector<std::string> names;
  for (const Diszi* d : disciplines)
    names.push_back(d->name);

  CertificateValues v;
  const std::optional<int> chosen = app.prompter.Choose(app.Text(kTextCertDiscipline), names, 0);
  // The index is valid for disciplines because names was filled from it in the same order. An
  // index outside the list counts as a cancel.
  if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(disciplines.size()))
    return std::nullopt;
  v.discipline = disciplines[*chosen];
  const std::optional<int> from =
      app.prompter.AskNumber(app.Text(kTextCertFirstRank), 1, kMaxRank, 1);
  if (!from) return std::nullopt;
  const std::optional<int> to = app.prompter.AskNumber(app.Text(kTextCertLastRank), 1, kMaxRank, 3);
  if (!to) return std::nullopt;
  v.fromRank = *from;
  v.toRank = *to;
  // The two ranks are asked for independently, so 5 followed by 3 gets this far and is turned down
  // here.
  if (!ValidValues(doc, v)) return std::nullopt;
  return v;
}

std::string CertificateLines(const Document& doc, const CertificateValues& values) {
  if (!ValidValues(doc, values)) return {};
  const Diszi& d = *values.discipline;
  std::string out;
  const auto line = [&](int rank, const std::string& name, const std::string& clubs) {
    out += ControlsToSpaces(d.name + "#" + std::to_string(rank) + "#" + name + "#" + clubs) + "\n";
  };
  for (int rank = values.fromRank; rank <= values.toRank; ++rank) {
    for (const Meldung* e : d.entries) {
      // Entries sharing a place all match, so two entries on place 3 both give lines. An entry
      // without players gives none.
      if (e->place != rank || e->players().empty()) continue;
      // Each player stands first once; the entry itself keeps its order and name.
      std::vector<Spieler*> order = e->players();
      line(rank, e->name, e->ClubList(false));
      for (std::size_t i = 1; i < order.size(); ++i) {
        // Moves the first player to the end: A, B, C becomes B, C, A and then C, A, B, which with
        // the line above makes three lines for three players.
        std::rotate(order.begin(), order.begin() + 1, order.end());
        line(rank, e->NameWith(order), Meldung::ClubListWith(order, false));
      }
    }
  }
  return out;
}

Check WriteCertificates(const Document& doc, const CertificateValues& values,
                        const std::string& path, FileSystem& fs) {
  if (!ValidValues(doc, values)) return Cancelled();
  std::string content;
  // ReadFile yields true on failure. Stopping here keeps an existing but unreadable file from
  // being replaced by the new lines alone.
  if (FileExists(path, fs) && ReadFile(path, content, fs))
    return Refuse(kMsgCannotOpenFile, {path});
  if (content.empty()) content = HeaderLine(doc.app);
  content += CertificateLines(doc, values);
  if (WriteFileAtomically(path, content, fs)) return Refuse(kMsgCannotOpenFile, {path});
  return std::nullopt;
}

Check ExportCertificates(Document& doc, const std::function<std::optional<std::string>()>& askFile,
                         FileSystem& fs) {
  const std::optional<CertificateValues> values = AskCertificateValues(doc);
  if (!values) return Cancelled();
  // Asked only once the values are settled, so cancelling the dialog never leads to a file choice.
  // An unset askFile counts as a cancel.
  const std::optional<std::string> path = askFile ? askFile() : std::nullopt;
  if (!path || path->empty()) return Cancelled();
  return WriteCertificates(doc, *values, *path, fs);
}

}  // namespace zelta
