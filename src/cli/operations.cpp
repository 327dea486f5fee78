#include "operations.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

#include "app/check.h"
#include "app/command_table.h"
#include "app/text_ids.h"
#include "exit_codes.h"
#include "file/tournament_file.h"
#include "io/encoding.h"
#include "model/dialog_input.h"
#include "model/diszi_settings.h"
#include "model/document.h"
#include "model/entry_commands.h"
#include "model/options_table.h"
#include "model/plan.h"
#include "model/record_commands.h"
#include "model/records.h"
#include "model/spiel.h"
#include "model/turnier_app.h"
#include "options.h"
#include "output/certificates.h"
#include "play/match_list_ops.h"
#include "play/results.h"
#include "play/spielreihenfolge.h"
#include "session.h"
#include "systems/discipline_start.h"
#include "usage_error.h"
#include "views/grid_match_order.h"
#include "views/grid_view.h"
#include "views/view_factory.h"

namespace zelta::cli {

namespace {

// An argument that does not fit the operation: exit 2 with the reason and the usage.
struct BadArgument {
  std::string message;
};

// A refusal met while reading the arguments, such as a name that names nothing: exit 1.
struct Refused {
  Refusal refusal;
};

// The bounds of the certificate dialog's places and of the match-order editor's group size.
constexpr int kMaxPlace = 32767;
constexpr int kMinGroupSize = 2;
constexpr int kMaxGroupSize = 99;

bool ParseInt(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end;
}

// The Swiss ladder and the round system take results in the view of their round.
bool HasRoundView(const Diszi& d) {
  return d.system == kSwiss || d.system == kRoundSystem;
}

// The sets the result cells and the result dialog of the discipline offer.
int SetCount(const Diszi& d) {
  return std::clamp(2 * d.setsToWin - 1, 1, 5);
}

// What an operation works on, and the readers of its arguments.
class Operation {
 public:
  Operation(Document& doc, const std::vector<std::string>& args)
      : app(doc.app), doc(doc), args(args) {}

  TurnierApp& app;
  Document& doc;
  const std::vector<std::string>& args;  // those after the operation's name

  Diszi& Discipline(std::size_t i) const { return Named(doc.DisziListe, args[i], kTextDiscipline); }
  Verein& Club(std::size_t i) const { return Named(doc.VereinListe, args[i], kTextClub); }
  Spieler& Player(const std::string& name) const {
    return Named(doc.SpielerListe, name, kTextPlayer);
  }
  Meldung& Entry(const Diszi& d, std::size_t i) const {
    return Named(d.entries, args[i], kTextEntry);
  }

  // The players of "A/B/C": one player when the whole text is a player's name, else the
  // names between the slashes, trimmed.
  std::vector<Spieler*> Players(std::size_t i) const {
    if (Spieler* p = doc.SpielerListe.FindByName(args[i])) return {p};
    std::vector<Spieler*> players;
    std::size_t from = 0;
    for (;;) {
      const std::size_t slash = args[i].find('/', from);
      players.push_back(&Player(TrimSpaces(args[i].substr(from, slash - from))));
      if (slash == std::string::npos) return players;
      from = slash + 1;
    }
  }

  int Number(std::size_t i, const std::string& what, int minimum, int maximum) const {
    int value = 0;
    if (!ParseInt(args[i], value))
      throw BadArgument{what + " must be a whole number, not \"" + args[i] + "\""};
    if (value < minimum || value > maximum)
      throw BadArgument{what + " " + args[i] + " is out of range: " + std::to_string(minimum) +
                        " to " + std::to_string(maximum)};
    return value;
  }

  // The match at ROUND args[i] and MATCH args[i + 1] of a started discipline.
  Spiel& Match(const Diszi& d, std::size_t i) const {
    if (!d.plan) throw Refused{Refusal{kMsgNotStarted, {d.name}}};
    const int round = Index(i, "ROUND", d.plan->RoundCount(), d.name + " has");
    const Runde& r = *d.plan->round(static_cast<std::size_t>(round));
    const int match = Index(i + 1, "MATCH", static_cast<int>(r.size()),
                            "round " + std::to_string(round) + " of " + d.name + " has");
    return *r.match(static_cast<std::size_t>(match));
  }

 private:
  template <class T>
  T& Named(const IndexList<T>& list, const std::string& name, int noun) const {
    if (T* r = list.FindByName(name)) return *r;
    throw Refused{Refusal{kMsgUnknown, {app.Text(noun), name}}};
  }

  // A 0-based index into `count` things.
  int Index(std::size_t i, const char* what, int count, const std::string& owner) const {
    int value = 0;
    if (!ParseInt(args[i], value))
      throw BadArgument{std::string(what) + " must be a whole number, not \"" + args[i] + "\""};
    if (value < 0 || value >= count) {
      const bool round = std::string(what) == "ROUND";
      const char* unit =
          count == 1 ? (round ? " round" : " match") : (round ? " rounds" : " matches");
      throw BadArgument{std::string(what) + " " + args[i] + " is out of range: " + owner + " " +
                        std::to_string(count) + unit +
                        (count > 0 ? " (0 to " + std::to_string(count - 1) + ")" : "")};
    }
    return value;
  }
};

// The text a result cell holds after "H:G" was typed. Its mask has one place a side while the
// discipline's points per set are below 10, else two.
std::string SetCellText(const Diszi& d, const std::string& text) {
  int home = 0, guest = 0;
  if (!ParseSetText(text, home, guest))
    throw BadArgument{"the set must be given as H:G, not \"" + text + "\""};
  const int places = d.pointsPerSet > 9 ? 2 : 1;
  const int limit = places == 2 ? 100 : 10;
  if (home >= limit || guest >= limit)
    throw Refused{Refusal{kMsgTooManyDigits, {std::to_string(places)}}};
  return text;
}

// A refused drop-down value: the refusal then names the choices the cell offers.
Check WithChoices(Check result, const std::vector<std::string>& choices) {
  if (!result || result->id != kMsgNoChoice || choices.empty() || result->args.empty())
    return result;
  std::string list;
  for (std::size_t i = 0; i < choices.size(); ++i)
    list += (i > 0 ? ", " : "") + choices[i];
  return Refuse(kMsgNoneOfChoices, {result->args[0], list});
}

// ---- The operations ----

Check NewClubOperation(Operation& op) {
  ClubValues values = NewClubProposal(op.doc);
  values.name = op.args[0];
  return NewClub(op.doc, values);
}

// The player dialog's sex buttons: M 0, F 1 (either case).
int Sex(const std::string& text) {
  if (text != "M" && text != "F" && text != "m" && text != "f")
    throw BadArgument{"the sex is M or F, not \"" + text + "\""};
  return text == "F" || text == "f" ? 1 : 0;
}

// The entry dialog's slots hold the chosen players, each with his own club and sex.
void FillSlots(EntryEdit& dialog, const std::vector<Spieler*>& players) {
  for (std::size_t i = 0; i < players.size(); ++i) {
    EntrySlot& slot = dialog.slots[i];
    slot.player = players[i];
    if (players[i]->club) slot.club = players[i]->club;
    slot.sex = players[i]->sex;
  }
}

Check NewPlayerOperation(Operation& op) {
  Verein& club = op.Club(1);
  PlayerValues values = NewPlayerProposal(op.doc, &club, Sex(op.args[2]));
  values.name = op.args[0];
  return NewPlayer(op.doc, values);
}

Check NewDisciplineOperation(Operation& op) {
  if (Check c = CheckRoomFor(op.doc.app, op.doc.DisziListe, kTextDisciplines)) return c;
  NewDiscipline(op.doc);
  return std::nullopt;
}

Check SetOperation(Operation& op) {
  Diszi& d = op.Discipline(0);
  const std::optional<DisziField> field = DisziFieldByName(op.args[1]);
  if (!field)
    throw BadArgument{"unknown FIELD \"" + op.args[1] +
                      "\"; one of name, playersPerEntry, sexRule, system, setsToWin, "
                      "pointsPerSet, entryFee, firstCourt, lastCourt, groupsOrRounds, twoRounds, "
                      "koMode, rankingMode"};
  return WithChoices(StoreDisziField(op.doc, d, *field, op.args[2]),
                     DisziFieldChoices(op.app, d, *field));
}

Check OptionOperation(Operation& op) {
  const std::optional<OptionField> field = OptionFieldByName(op.args[0]);
  if (!field)
    throw BadArgument{"unknown KEY \"" + op.args[0] +
                      "\"; one of name, language, autosave, courts, courtNumbering, "
                      "entryNumbers, refereeForms, formsPerPage"};
  return WithChoices(StoreOption(op.doc, *field, op.args[1]), OptionChoices(op.app, *field));
}

// The club card's rows, from 1.
const char* const kClubFields[] = {"name", "contact", "street", "city", "phone", "fax", "remark"};

Check ClubOperation(Operation& op) {
  Verein& club = op.Club(0);
  const auto field = std::find(std::begin(kClubFields), std::end(kClubFields), op.args[1]);
  if (field == std::end(kClubFields))
    throw BadArgument{"unknown FIELD \"" + op.args[1] +
                      "\"; one of name, contact, street, city, phone, fax, remark"};
  const int row = static_cast<int>(field - std::begin(kClubFields)) + 1;
  // Typed into the club card, which checks it as the desktop program's card does.
  GridState state;
  ViewTarget target;
  target.object = RecordRef(&club);
  const std::unique_ptr<GridView> card = MakeView(op.doc, state, ViewKind::Club, target);
  return card->StoreCell(row, 2, op.args[2]);
}

Check DeleteClubOperation(Operation& op) {
  return DeleteClub(op.doc, op.Club(0));
}

// The player dialog's fields: the player's values with one of them changed.
Check PlayerOperation(Operation& op) {
  Spieler& player = op.Player(op.args[0]);
  PlayerValues values{player.name, player.club, player.sex, player.remark};
  const std::string& field = op.args[1];
  const std::string& value = op.args[2];
  if (field == "name") {
    values.name = value;
  } else if (field == "club") {
    values.club = &op.Club(2);
  } else if (field == "sex") {
    values.sex = Sex(value);
  } else if (field == "remark") {
    values.remark = value;
  } else {
    throw BadArgument{"unknown FIELD \"" + field + "\"; one of name, club, sex, remark"};
  }
  return ChangePlayer(op.doc, player, values);
}

Check DeletePlayerOperation(Operation& op) {
  return DeletePlayer(op.doc, op.Player(op.args[0]));
}

Check DeleteDisciplineOperation(Operation& op) {
  return DeleteDiscipline(op.doc, op.Discipline(0));
}

Check AddressesOperation(Operation& op) {
  // The command is enabled while the tournament has a club.
  if (!RecordCommandEnabled(op.doc, Cmd::StandardLetter)) return Refuse(kMsgNoClub);
  return ExportClubAddresses(op.doc, op.args[0]);
}

Check CertificatesOperation(Operation& op) {
  Diszi& d = op.Discipline(0);
  // The dialog offers the disciplines with places, then checks the range of places.
  const std::vector<Diszi*> offered = CertificateDisciplines(op.doc);
  if (std::find(offered.begin(), offered.end(), &d) == offered.end())
    return Refuse(kMsgNoPlaces, {d.name});
  CertificateValues values;
  values.discipline = &d;
  if (Check refused = ReadNumber(op.args[1], 1, kMaxPlace, values.fromRank)) return refused;
  if (Check refused = ReadNumber(op.args[2], values.fromRank, kMaxPlace, values.toRank))
    return refused;
  return WriteCertificates(op.doc, values, op.args[3]);
}

Check MatchOrderOperation(Operation& op) {
  // The number dialog asks for the group size first.
  int size = 0;
  if (Check refused = ReadNumber(op.args[0], kMinGroupSize, kMaxGroupSize, size)) return refused;
  Spielreihenfolge order(op.app.profile, size);
  const std::size_t given = op.args.size() - 1;
  if (given != static_cast<std::size_t>(order.roundCount))
    throw BadArgument{"a group of " + std::to_string(size) + " plays " +
                      std::to_string(order.roundCount) + " rounds: give " +
                      std::to_string(order.roundCount) + " opponents, not " +
                      std::to_string(given)};
  // Typed into the editor's opponent cells, then its OK.
  GridSpielreihenfolge editor(op.doc, order);
  for (std::size_t r = 0; r < given; ++r)
    if (Check refused = editor.StoreCell(static_cast<int>(r) + 1, 1, op.args[r + 1]))
      return refused;
  return editor.Accept();
}

Check NewEntryOperation(Operation& op) {
  Diszi& d = op.Discipline(0);
  if (Check refused = CanAddEntry(d)) return refused;
  const std::vector<Spieler*> players = op.Players(1);
  if (static_cast<int>(players.size()) != d.playersPerEntry)
    return Refuse(kMsgWrongPlayerCount, {d.name, std::to_string(d.playersPerEntry)});

  std::unique_ptr<Meldung> entry = MakeNewEntry(op.doc, d);
  {
    EntryEdit dialog(op.doc, *entry, true);
    FillSlots(dialog, players);
    if (Check refused = dialog.Ok()) {
      dialog.Cancel();
      return refused;
    }
  }
  return AddNewEntry(op.doc, std::move(entry));
}

// Change entry: the change dialog with the given players in its slots and, where given, the
// start number.
Check ChangeEntryOperation(Operation& op) {
  Diszi& d = op.Discipline(0);
  Meldung& entry = op.Entry(d, 1);
  const std::vector<Spieler*> players = op.Players(2);
  if (static_cast<int>(players.size()) != d.playersPerEntry)
    return Refuse(kMsgWrongPlayerCount, {d.name, std::to_string(d.playersPerEntry)});
  {
    EntryEdit dialog(op.doc, entry, false);
    FillSlots(dialog, players);
    if (op.args.size() > 3) dialog.startNumber = op.Number(3, "START", 0, 32767);
    if (Check refused = dialog.Ok()) {
      dialog.Cancel();
      return refused;
    }
  }
  EntryChanged(op.doc, entry);
  return std::nullopt;
}

Check SeedOperation(Operation& op) {
  Diszi& d = op.Discipline(0);
  Meldung& entry = op.Entry(d, 1);
  // The entry list has its seed cells only before the start.
  if (d.status != kBoarding) return Refuse(kMsgCannotChangeNow, {op.app.Text(kTextSeed)});
  return StoreSeed(op.doc, entry, op.args[2]);
}

Check DeleteEntryOperation(Operation& op) {
  Diszi& d = op.Discipline(0);
  if (Check refused = CanDeleteEntry(d)) return refused;
  if (d.entries.empty()) return Refuse(kMsgNoTeamEntered);
  return DeleteEntry(op.doc, op.Entry(d, 1), true);
}

Check TransferOperation(Operation& op) {
  TransferValues values;
  values.source = &op.Discipline(0);
  values.low = op.Number(1, "LOW", 1, 32767);
  values.high = op.Number(2, "HIGH", 1, 32767);
  values.target = &op.Discipline(3);
  // The dialog offers disciplines with places as sources and boarding ones as targets.
  const std::vector<Diszi*> sources = TransferSources(op.doc);
  if (std::find(sources.begin(), sources.end(), values.source) == sources.end())
    return Refuse(kMsgNoPlaces, {values.source->name});
  const std::vector<Diszi*> targets = TransferTargets(op.doc);
  if (std::find(targets.begin(), targets.end(), values.target) == targets.end())
    return Refuse(kMsgAlreadyRunning, {values.target->name});
  return Transfer(op.doc, values);
}

Check StartOperation(Operation& op) {
  Diszi& d = op.Discipline(0);
  // The summary is confirmed as the leader's OK would.
  DisziInfo info;
  if (Check refused = PrepareStart(op.doc, d, &info)) return refused;
  return StartDraw(op.doc, d);
}

Check CourtOperation(Operation& op) {
  Diszi& d = op.Discipline(0);
  return TypeCourt(op.doc, op.Match(d, 1), op.args[3]);
}

Check TakeoffOperation(Operation& op) {
  Diszi& d = op.Discipline(0);
  return TakeOffCourt(op.doc, op.Match(d, 1));
}

Check SetResultOperation(Operation& op) {
  Diszi& d = op.Discipline(0);
  Spiel& match = op.Match(d, 1);
  const int set = op.Number(3, "SET", 1, 5);
  const std::string text = SetCellText(d, op.args[4]);
  // The match list has result cells for running matches only; the round view of the Swiss
  // ladder and the round system for every match of the round.
  if (!HasRoundView(d) && match.state != kMatchRunning) return Refuse(kMsgOnlyRunningResults);
  return EnterSet(op.doc, match, set - 1, text);
}

Check CorrectOperation(Operation& op) {
  Diszi& d = op.Discipline(0);
  Spiel& match = op.Match(d, 1);
  const int shown = SetCount(d);
  const int given = static_cast<int>(op.args.size()) - 3;
  if (given > shown)
    throw BadArgument{"the result dialog of " + d.name + " has " + std::to_string(shown) + " set" +
                      (shown == 1 ? "" : "s")};
  // The dialog starts from the match's sets; it shows only the sets the discipline plays,
  // and the ones not given are cleared.
  int values[5][2];
  std::copy_n(&match.sets[0][0], 10, &values[0][0]);
  for (int s = 0; s < shown; ++s) {
    values[s][0] = values[s][1] = 0;
    if (s >= given) continue;
    const std::string& text = op.args[3 + static_cast<std::size_t>(s)];
    if (!ParseSetText(text, values[s][0], values[s][1]))
      throw BadArgument{"a set is given as H:G with two whole numbers, not \"" + text + "\""};
  }
  // A round view takes a finished result through the result dialog only where a match has
  // several sets; a set of its own is typed into the round (set-result).
  if (HasRoundView(d) && (shown == 1 || match.state != kMatchFinished))
    return Refuse(kMsgResultInRoundView);
  return CorrectResult(op.doc, match, values);
}

struct OperationRow {
  const char* name;
  const char* arguments;
  std::size_t minArguments;
  std::size_t maxArguments;
  Check (*run)(Operation&);
};

const OperationRow kOperations[] = {
    {"new-club", "NAME", 1, 1, NewClubOperation},
    {"new-player", "NAME CLUB M|F", 3, 3, NewPlayerOperation},
    {"new-discipline", "", 0, 0, NewDisciplineOperation},
    {"set", "DISCIPLINE FIELD VALUE", 3, 3, SetOperation},
    {"new-entry", "DISCIPLINE PLAYER[/PLAYER...]", 2, 2, NewEntryOperation},
    {"seed", "DISCIPLINE ENTRY N", 3, 3, SeedOperation},
    {"delete-entry", "DISCIPLINE ENTRY", 2, 2, DeleteEntryOperation},
    {"start", "DISCIPLINE", 1, 1, StartOperation},
    {"court", "DISCIPLINE ROUND MATCH COURT", 4, 4, CourtOperation},
    {"takeoff", "DISCIPLINE ROUND MATCH", 3, 3, TakeoffOperation},
    {"set-result", "DISCIPLINE ROUND MATCH SET H:G", 5, 5, SetResultOperation},
    {"correct", "DISCIPLINE ROUND MATCH H:G [H:G...]", 4, 8, CorrectOperation},
    {"transfer", "FROM LOW HIGH TO", 4, 4, TransferOperation},
    {"option", "KEY VALUE", 2, 2, OptionOperation},
    {"club", "CLUB FIELD VALUE", 3, 3, ClubOperation},
    {"delete-club", "CLUB", 1, 1, DeleteClubOperation},
    {"player", "PLAYER FIELD VALUE", 3, 3, PlayerOperation},
    {"delete-player", "PLAYER", 1, 1, DeletePlayerOperation},
    {"delete-discipline", "DISCIPLINE", 1, 1, DeleteDisciplineOperation},
    {"change-entry", "DISCIPLINE ENTRY PLAYER[/PLAYER...] [START]", 3, 4, ChangeEntryOperation},
    {"addresses", "OUTFILE", 1, 1, AddressesOperation},
    {"certificates", "DISCIPLINE LOW HIGH OUTFILE", 4, 4, CertificatesOperation},
    {"match-order", "N ORDER...", 2, 1 + kMaxGroupSize, MatchOrderOperation},
};

// The name the usage gives the argument (from 0), "ORDER..." for the arguments of a list.
std::string ArgumentName(const OperationRow& row, std::size_t index) {
  std::string_view words = row.arguments;
  std::string_view word;
  for (std::size_t i = 0; i <= index && !words.empty(); ++i) {
    const std::size_t blank = words.find(' ');
    word = words.substr(0, blank);
    words = blank == std::string_view::npos ? std::string_view() : words.substr(blank + 1);
  }
  return std::string(word);
}

std::string UsageLine(const OperationRow& row) {
  std::string line = std::string("do FILE.zlt ") + row.name;
  if (*row.arguments) line += std::string(" ") + row.arguments;
  return line;
}

}  // namespace

std::string OperationsUsage() {
  std::string text;
  for (const OperationRow& row : kOperations)
    text += std::string("    ") + row.name + (*row.arguments ? " " : "") + row.arguments + "\n";
  return text;
}

int Do(const Options& o, std::ostream& out, std::ostream& err) {
  if (o.arguments.size() < 2) throw UsageError{"do takes a tournament file and an operation"};
  const std::string& path = o.arguments[0];
  const std::string& name = o.arguments[1];
  const auto row = std::find_if(std::begin(kOperations), std::end(kOperations),
                                [&](const OperationRow& r) { return name == r.name; });
  if (row == std::end(kOperations)) throw UsageError{"unknown operation \"" + name + "\""};
  const std::vector<std::string> args(o.arguments.begin() + 2, o.arguments.end());
  if (args.size() < row->minArguments || args.size() > row->maxArguments)
    throw UsageError{"wrong number of arguments; usage: zelta-cli " + UsageLine(*row)};
  // The texts of a tournament are UTF-8: a name typed on a terminal of another encoding would
  // make a file that no program reads back. Only the export files' names are paths.
  for (std::size_t i = 0; i < args.size(); ++i)
    if (!IsValidUtf8(args[i]) && ArgumentName(*row, i) != "OUTFILE")
      throw UsageError{name + ": " + ArgumentName(*row, i) + " is not valid UTF-8"};

  Session session(o, out, err);
  Document doc(session.app);
  if (FileError e = LoadDocument(doc, path)) {
    err << FileErrorText(session.app, path, *e) << '\n';
    return kExitUsage;
  }

  Operation operation(doc, args);
  Check result;
  try {
    result = row->run(operation);
  } catch (const BadArgument& e) {
    err << "zelta-cli: " << name << ": " << e.message << "\nusage: zelta-cli " << UsageLine(*row)
        << '\n';
    return kExitUsage;
  } catch (const Refused& e) {
    result = e.refusal;
  }
  // A refusal leaves the file as it was; a cancelled operation keeps what it did before. An
  // export file that cannot be written is a file error.
  if (result && !IsCancelled(result)) {
    err << RefusalText(session.app, *result) << '\n';
    return result->id == kMsgCannotOpenFile ? kExitUsage : kExitRefused;
  }
  if (doc.modified) {
    if (FileError e = SaveDocument(doc, path)) {
      err << FileErrorText(session.app, path, *e) << '\n';
      return kExitUsage;
    }
  }
  session.ReportUnusedAnswers();
  return result ? kExitCancelled : kExitOk;
}

}  // namespace zelta::cli
