/*
 * Shows a tab widget's pages as a wrapping row of buttons instead of its tab bar. FlowLayout
 * places its items left to right and starts a new row when the next item would pass the right
 * edge; layOut() both measures and places, so the height it reports is the one the items really
 * get. PageButtons puts one checkable button per page into a button group whose ids are the page
 * indexes. Clicking a button sets the current page, and a page change checks its button. The
 * widget asks for height-for-width, so a narrower window gives it more rows.
 */
#include "app/pagebuttons.h"

#include <QButtonGroup>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent), spacing_(spacing) {
  setContentsMargins(0, 0, 0, 0);
}

// The layout owns the items added to it and deletes them here.
FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
  items_.append(item);
}

QLayoutItem* FlowLayout::itemAt(int index) const {
  // QList::value returns nullptr for an index out of range, which QLayout expects as the end of
  // the items.
  return items_.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const {
  return layOut(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::sizeHint() const {
  return minimumSize();
}

QSize FlowLayout::minimumSize() const {
  // As narrow as the widest item; as high as that width needs.
  QSize size;
  for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
  const QMargins m = contentsMargins();
  return QSize(size.width() + m.left() + m.right(), heightForWidth(size.width()));
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  layOut(rect, true);
}

int FlowLayout::layOut(const QRect& rect, bool place) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  int x = area.x();
  int y = area.y();
  int rowHeight = 0;
  for (QLayoutItem* item : items_) {
    const QSize size = item->sizeHint();
    // A row breaks only after its first item: with an area from x 0 to 99 and items 60 wide with
    // spacing 2, the second item would end at 122, so it starts a new row at y = first height + 2;
    // an item wider than the area still sits alone on its row.
    if (x > area.x() && x + size.width() > area.right() + 1) {
      x = area.x();
      y += rowHeight + spacing_;
      rowHeight = 0;
    }
    if (place) item->setGeometry(QRect(QPoint(x, y), size));
    x += size.width() + spacing_;
    rowHeight = std::max(rowHeight, size.height());
  }
  // The height is counted from the rect's top, so it includes the top margin through area.y() and
  // adds the bottom margin here.
  return y + rowHeight - rect.y() + contentsMargins().bottom();
}

PageButtons::PageButtons(QTabWidget& pages, QWidget* parent)
    : QWidget(parent), pages_(pages), group_(new QButtonGroup(this)) {
  auto* flow = new FlowLayout(this);
  for (int page = 0; page < pages_.count(); ++page) {
    auto* b = new QToolButton;
    b->setText(pages_.tabText(page));
    b->setCheckable(true);
    b->setAutoRaise(true);
    b->setObjectName("PageButton_" + pages_.tabText(page));
    b->setToolTip(pages_.tabToolTip(page));
    group_->addButton(b, page);
    flow->addWidget(b);
  }
  // The button of the page already current starts out checked.
  if (QAbstractButton* b = group_->button(pages_.currentIndex())) b->setChecked(true);
  // The group is exclusive by default, so checking one page's button unchecks the others.
  connect(group_, &QButtonGroup::idClicked, &pages_, &QTabWidget::setCurrentIndex);
  connect(&pages_, &QTabWidget::currentChanged, this, [this](int page) {
    if (QAbstractButton* b = group_->button(page)) b->setChecked(true);
  });
  pages_.tabBar()->hide();
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // With height-for-width set, the parent layout asks heightForWidth() and gives the buttons the
  // extra rows they need.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

QAbstractButton* PageButtons::button(int page) const {
  return group_->button(page);
}
