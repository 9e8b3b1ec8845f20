// The page chooser of the main window: one button per page of a tab widget, in as many rows as
// the window's width needs, so that every page is one click away however narrow the window is.
// The tab widget keeps the pages (and its own bar hidden); the buttons and the current page
// follow each other.
#pragma once

#include <QLayout>
#include <QList>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QTabWidget;

// Lays its items out left to right, wrapping into further rows; its height follows its width.
class FlowLayout : public QLayout {
 public:
  explicit FlowLayout(QWidget* parent = nullptr, int spacing = 2);
  ~FlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Places the items in `rect` (or only measures, when `place` is false); returns the height.
  int layOut(const QRect& rect, bool place) const;

  QList<QLayoutItem*> items_;
  int spacing_;
};

class PageButtons : public QWidget {
  Q_OBJECT
 public:
  // One button for each page of `pages`, captioned as its tab.
  explicit PageButtons(QTabWidget& pages, QWidget* parent = nullptr);

  QAbstractButton* button(int page) const;

 private:
  QTabWidget& pages_;
  QButtonGroup* group_;
};
