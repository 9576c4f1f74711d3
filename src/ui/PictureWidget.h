#pragma once
// A picture control: an SVG from the resources drawn over the control's
// whole place, or nothing.
#include <QSvgRenderer>
#include <QWidget>

namespace fw::ui {

class PictureWidget : public QWidget {
 public:
  explicit PictureWidget(QWidget* parent) : QWidget(parent) {}

  void setPicture(const QString& path);
  const QString& picture() const { return path_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString path_;
  QSvgRenderer renderer_;
};

}  // namespace fw::ui
