// The right pane for tree nodes without a table: the current sport's picture on white.
#pragma once

#include <QWidget>

namespace zelta {

class TurnierApp;

class IconView : public QWidget {
  Q_OBJECT

 public:
  explicit IconView(const TurnierApp& app, QWidget* parent = nullptr);

  // The picture's own size, and where it stands in the pane: centred, in whole pixels.
  QSize PictureSize() const;
  QPoint PictureOrigin() const;
  // The sport whose picture is shown (the current one, read at each paint).
  int shownSport() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const TurnierApp& app_;
};

}  // namespace zelta
