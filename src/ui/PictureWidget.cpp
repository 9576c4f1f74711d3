#include "PictureWidget.h"

#include <QPainter>

namespace fw::ui {

void PictureWidget::setPicture(const QString& path) {
  if (path == path_) return;
  path_ = path;
  renderer_.load(path);
  update();
}

void PictureWidget::paintEvent(QPaintEvent*) {
  if (path_.isEmpty() || !renderer_.isValid()) return;
  QPainter painter(this);
  renderer_.render(&painter, QRectF(rect()));
}

}  // namespace fw::ui
