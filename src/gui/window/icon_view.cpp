/*
 * Paints the current sport's picture centred on a white pane. The picture is looked up again on
 * each call, so a change of sport shows at the next repaint without any stored state here.
 */
#include "window/icon_view.h"

#include <QPainter>
#include <QSvgRenderer>

#include "model/turnier_app.h"
#include "program/pictures.h"

namespace zelta {

IconView::IconView(const TurnierApp& app, QWidget* parent) : QWidget(parent), app_(app) {
  setObjectName(QStringLiteral("IconView"));
  // A click into the empty pane leaves the focus where it was.
  setFocusPolicy(Qt::NoFocus);
  // Qt fills the pane with the palette's Window colour before paintEvent, which draws only the
  // picture.
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

int IconView::shownSport() const {
  return app_.sportIndex();
}

QSize IconView::PictureSize() const {
  QSvgRenderer picture(SportPicture(shownSport()));
  // An unknown sport has an empty path, which gives an invalid renderer and so an invalid size.
  return picture.isValid() ? picture.defaultSize() : QSize();
}

QPoint IconView::PictureOrigin() const {
  const QSize size = PictureSize();
  // A pane 401 wide and a picture 100 wide give x = 150; a picture larger than the pane gets a
  // negative origin and is cut on both sides.
  return {(width() - size.width()) / 2, (height() - size.height()) / 2};
}

void IconView::paintEvent(QPaintEvent*) {
  QSvgRenderer picture(SportPicture(shownSport()));
  if (!picture.isValid()) return;
  QPainter painter(this);
  picture.render(&painter, QRectF(PictureOrigin(), picture.defaultSize()));
}

}  // namespace zelta
