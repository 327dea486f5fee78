// The program's main window. For now it shows the open tournament as a read-only tree:
// its name, and under it the clubs, the players and the disciplines.
#pragma once

#include <QMainWindow>

class QTreeWidget;

namespace zelta {

class Document;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The window shows `doc`, which must outlive it.
  explicit MainWindow(Document& doc, QWidget* parent = nullptr);

  // Rebuilds the tree from the document; call it after the tournament changed.
  void Populate();

  QTreeWidget* tree() const { return tree_; }

  static QString FrameTitle();

 private:
  Document& doc_;
  QTreeWidget* tree_;
};

}  // namespace zelta
