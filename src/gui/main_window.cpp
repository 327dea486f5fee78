/*
 * Shows the open tournament as a tree with one root and three branches. The constructor sets the
 * tree up for looking only and then calls Populate, which throws the items away and builds them
 * anew from the document's lists. No item is linked back to its record, so a change in the
 * document shows after the next Populate.
 */
#include "main_window.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "app.h"
#include "document.h"
#include "sport.h"

namespace zelta {

namespace {

// Tree text ids of the three record branches.
constexpr int kTextClubs = 40510;
constexpr int kTextPlayers = 40490;
constexpr int kTextDisciplines = 40470;

// Hands the item back so that a branch can be made, labelled and kept in one expression; an empty
// detail leaves the second column untouched.
QTreeWidgetItem* Labelled(QTreeWidgetItem* item, const std::string& text,
                          const std::string& detail = {}) {
  item->setText(0, QString::fromStdString(text));
  if (!detail.empty()) item->setText(1, QString::fromStdString(detail));
  // Nothing in the tree is edited, dragged or checked in place.
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  return item;
}

}  // namespace

QString MainWindow::FrameTitle() {
  return QStringLiteral(" Z E L T A");
}

MainWindow::MainWindow(Document& doc, QWidget* parent)
    : QMainWindow(parent), doc_(doc), tree_(new QTreeWidget(this)) {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(FrameTitle());

  tree_->setObjectName(QStringLiteral("navigationTree"));
  tree_->setColumnCount(2);
  tree_->setHeaderHidden(true);
  tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree_->setDragDropMode(QAbstractItemView::NoDragDrop);
  tree_->setSelectionMode(QAbstractItemView::SingleSelection);
  setCentralWidget(tree_);

  resize(800, 600);
  Populate();
}

void MainWindow::Populate() {
  // Deletes the old items, so item pointers taken from the tree before this call are no longer
  // valid.
  tree_->clear();
  const TurnierApp& app = doc_.app;

  const std::string title =
      doc_.name.empty() ? SportTitle(app.sportIndex(), app.languageIndex()) : doc_.name;
  QTreeWidgetItem* root = Labelled(new QTreeWidgetItem(tree_), title);

  QTreeWidgetItem* clubs = Labelled(new QTreeWidgetItem(root), app.Text(kTextClubs));
  for (const Verein* v : doc_.VereinListe)
    Labelled(new QTreeWidgetItem(clubs), v->name);

  QTreeWidgetItem* players = Labelled(new QTreeWidgetItem(root), app.Text(kTextPlayers));
  for (const Spieler* s : doc_.SpielerListe)
    Labelled(new QTreeWidgetItem(players), s->name);

  QTreeWidgetItem* disciplines = Labelled(new QTreeWidgetItem(root), app.Text(kTextDisciplines));
  for (const Diszi* d : doc_.DisziListe)
    Labelled(new QTreeWidgetItem(disciplines), d->name, d->StatusText(app.languageIndex()));

  // Branches the user had folded open again too, as their items are new.
  tree_->expandAll();
}

}  // namespace zelta
