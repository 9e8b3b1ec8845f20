/*
 * Shows one element of the editor list (row GridLine of isd::TempGrid) as an index/name field, two
 * position fields and a parameter grid, and writes what the user types back through the document.
 * SetVarList caches every structure's column type string at construction. SetLists reloads the
 * names, hints and defaults when a structure is chosen, and SetHeightmapForm/SetGrid fill the
 * controls when the session reports a clicked row or position. writeBack compares each shown value
 * with the row's cell, type-checks the changed ones and hands them to the document; when no row is
 * shown it adds an element instead. GridLine is the shared state: set by SetGrid, reset to -1 when
 * the island is replaced or the row has gone, and read by showEditedRow after every edit.
 */
#include "views/elementform.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <algorithm>

#include "document/document.h"
#include "document/session.h"
#include "island/island.h"
#include "island/numbers.h"
#include "island/pointedits.h"
#include "island/positions.h"
#include "island/structures.h"
#include "views/brushsettings.h"
#include "views/naturebrushpanel.h"

namespace {

// Converts each line from UTF-8, keeping the order; an empty vector gives an empty list.
QStringList toQStringList(const std::vector<std::string>& lines) {
  QStringList out;
  for (const std::string& l : lines) out << QString::fromStdString(l);
  return out;
}

}  // namespace

TElementForm::TElementForm(IslandDocument& doc, EditingSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint),
      doc_(doc),
      session_(session) {
  setWindowTitle(QStringLiteral("Dateneingabe"));
  setFixedSize(320, 401);
  // The controls must exist before the connects below use them, and SetVarList reads the island's
  // reference lists, so these must already be loaded when the window is made.
  buildControls();
  SetVarList();
  // Any structure other than NoStructure reloads names and types through SetLists, which also
  // hides the window until a row is clicked.
  connect(&doc_, &IslandDocument::structureChosen, this, [this](int k) {
    if (k == isd::NoStructure)
      hide();
    else
      SetLists(k);
  });
  connect(&session, &EditingSession::editorRowClicked, this, &TElementForm::SetHeightmapForm);
  // Enter in a field, or a value typed into the parameter grid, writes the window back.
  for (QLineEdit* e : {IndexEdit, PosXEdit, PosYEdit})
    connect(e, &QLineEdit::returnPressed, this, &TElementForm::writeBack);
  // itemChanged also fires for items set by code; SetGrid and showEditedRow block the grid's
  // signals, so only values the user types get here, and only those in the value column 1 of a
  // shown row.
  connect(ParameterGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // A value typed for a new element waits for Enter in a field.
    if (item->column() == 1 && GridLine >= 1) writeBack();
  });
  // A click on a name puts the value it names into the field (Enter writes it).
  connect(NameList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // isd::listedValue reduces the entry's text to the value it names; highlightName matches with
    // the same reduction, so the clicked entry stays highlighted.
    IndexEdit->setText(QString::fromStdString(isd::listedValue(item->text().toStdString())));
    highlightName();
  });
  // textEdited fires only for typing, not for setText, which is why SetGrid and showEditedRow call
  // highlightName themselves.
  connect(IndexEdit, &QLineEdit::textEdited, this, [this] { highlightName(); });
  connect(&doc_, &IslandDocument::islandEdited, this, &TElementForm::showEditedRow);
  // With GridLine at -1 neither showEditedRow nor writeBack touches a row number that belonged to
  // the old island; the next Enter goes to addFromFields.
  connect(&doc_, &IslandDocument::islandAboutToBeReplaced, this, [this] { GridLine = -1; });
}

const isd::Island& TElementForm::island() const {
  return doc_.island();
}

// Places every control at a fixed position in the fixed 320×401 window; the helpers create
// children of this widget with object names, so Qt owns and deletes them.
void TElementForm::buildControls() {
  auto label = [this](const char* name, const char* caption, int x, int y, int w) {
    auto* l = new QLabel(QString::fromUtf8(caption), this);
    l->setObjectName(name);
    l->setGeometry(x, y, w, 20);
    return l;
  };
  auto edit = [this](const char* name, int x, int y) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setGeometry(x, y, 100, 22);
    return e;
  };
  auto panel = [this](const char* name, int x, int y) {
    auto* p = new QLabel(this);
    p->setObjectName(name);
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->setGeometry(x, y, 107, 22);
    return p;
  };
  IndexLabel1 = label("IndexLabel1", "Parameter       Wert:", 8, 6, 180);
  TypeLabel = label("TypeLabel", "type", 200, 6, 110);
  IndexLabel4 = label("IndexLabel4", "Neu:", 8, 28, 100);
  IndexLabel = label("IndexLabel", "Index/Name", 8, 52, 90);
  IndexEdit = edit("IndexEdit", 100, 50);
  NameList = new QListWidget(this);
  NameList->setObjectName("NameList");
  NameList->setGeometry(8, 76, 304, 68);
  // These entries are shown only until the first SetLists clears the list and loads the chosen
  // structure's names.
  for (const char* item : {"1: im Inselinneren, im Wald", "2: Flaechendeckend im Inneren",
                           "3: entlang der Kueste", "4: (unused)", "5: Kueste, etwas Inneres"})
    NameList->addItem(QString::fromUtf8(item));
  IndexLabel2 = label("IndexLabel2", "Position X", 8, 152, 90);
  PosXEdit = edit("PosXEdit", 100, 150);
  PosXLabel = panel("PosXLabel", 205, 150);
  IndexLabel3 = label("IndexLabel3", "Position Y", 8, 178, 90);
  PosYEdit = edit("PosYEdit", 100, 176);
  PosYLabel = panel("PosYLabel", 205, 176);
  // Starts with no rows; SetGrid adds one per parameter. Column 0 holds the titles and column 1
  // the values that shownValues reads back.
  ParameterGrid = new QTableWidget(0, 3, this);
  ParameterGrid->setObjectName("ParameterGrid");
  ParameterGrid->setGeometry(8, 204, 304, 164);
  ParameterGrid->setHorizontalHeaderLabels(
      {QStringLiteral("Parameter"), QStringLiteral("Wert"), QStringLiteral("Current/defaults")});
  ParameterGrid->verticalHeader()->hide();
  ParameterGrid->setColumnWidth(0, 91);
  ParameterGrid->setColumnWidth(1, 101);
  ParameterGrid->setColumnWidth(2, 101);
  IndexLabel5 = label("IndexLabel5", "(Enter schreibt die Werte in die Tabelle)", 8, 374, 300);

  // The brush controls: placed and connected by attachBrush, shown while a raster is chosen.
  SprayButton = new QPushButton(this);
  SprayButton->setObjectName("SprayButton");
  HeightSpin = new QSpinBox(this);
  HeightSpin->setObjectName("HeightSpin");
  // Height in steps of 8 from -4096 to 4096, starting at 716; attachBrush hands this start value
  // and the size below to the brush.
  HeightSpin->setRange(-4096, 4096);
  HeightSpin->setSingleStep(8);
  HeightSpin->setValue(716);
  HeightSpin1 = new QSpinBox(this);
  HeightSpin1->setObjectName("HeightSpin1");
  HeightSpin1->setRange(0, 32);
  HeightSpin1->setSingleStep(4);
  HeightSpin1->setValue(16);
  Label27 = label("Label27", "Size", 0, 0, 40);
  Label28 = label("Label28", "Height", 0, 0, 40);
  // Hidden until attachBrush gives them a place; the labels are still at 0,0 here.
  for (QWidget* w :
       std::initializer_list<QWidget*>{SprayButton, HeightSpin, HeightSpin1, Label27, Label28})
    w->hide();
}

// An index outside BuildBlockerStructure..HeightMapStructure yields a reference to a static empty
// string rather than an out-of-range read, so callers see zero columns and no types.
const std::string& TElementForm::varList(int k) const {
  static const std::string empty;
  if (k < isd::BuildBlockerStructure || k > isd::HeightMapStructure) return empty;
  return VarList[static_cast<size_t>(k)];
}

void TElementForm::SetVarList() {
  const isd::ReferenceLists& refs = island().refs;
  size_t J = 0;
  for (int I = isd::BuildBlockerStructure; I <= isd::HeightMapStructure; ++I) {
    // Cleared first, so a structure whose block is not found ends with "" and not with the string
    // of an earlier load.
    VarList[static_cast<size_t>(I)].clear();
    // The blocks are searched in ascending order; a block or marker that is missing leaves
    // the entry empty and the search position where it was.
    const isd::EditorHelpBlock block = refs.helpBlock(I, J);
    // npos means no types line was found for this structure.
    if (block.typesLine == isd::EditorHelpBlock::npos) continue;
    J = block.typesLine;
    VarList[static_cast<size_t>(I)] = block.types;
  }
}

// Everything from the previous structure is cleared before the new one's help block is read.
void TElementForm::SetLists(int K) {
  Hints.clear();
  Defaults.clear();
  NameList->clear();
  hide();
  const isd::EditorHelpBlock block = island().refs.helpBlock(K);
  for (const std::string& name : block.strings) NameList->addItem(QString::fromStdString(name));
  // The list is hidden when the structure's help has no names.
  NameList->setVisible(NameList->count() > 0);
  Hints = toQStringList(block.hints);
  Defaults = toQStringList(block.defaults);
  const std::string& types = varList(K);
  // Only the first character of the type string counts here, the type of column 0, the Index/Name
  // field: "0…" shows int, "1…" int64, any other character single.
  if (types.empty())
    TypeLabel->setText(QStringLiteral("type"));  // no type string: the type is unknown
  else if (types[0] == '0')
    TypeLabel->setText(QStringLiteral("int"));
  else if (types[0] == '1')
    TypeLabel->setText(QStringLiteral("int64"));
  else
    TypeLabel->setText(QStringLiteral("single"));
}

// Setting the row count to 0 deletes the grid's items; GridLine is left alone, since SetGrid sets
// it next.
void TElementForm::ClearComponents() {
  ParameterGrid->clearContents();
  ParameterGrid->setRowCount(0);
  PosXEdit->clear();
  PosYEdit->clear();
  PosXLabel->clear();
  PosYLabel->clear();
  IndexEdit->clear();
}

void TElementForm::SetHeightmapForm(int I, float SX, float SY) {
  ClearComponents();
  if (isHidden()) show();
  SetGrid(I, SX, SY);
}

void TElementForm::SetGrid(int I, float SX, float SY) {
  // Blocked so that the setItem calls below do not reach the itemChanged handler and write the row
  // back.
  const QSignalBlocker typing(ParameterGrid);
  GridLine = I;
  const int N = static_cast<int>(varList(doc_.editStructure()).size());
  // The parameters are the columns from 3 on; a type string of three characters or fewer
  // leaves the grid with its header only.
  const int parameters = std::max(N - 3, 0);
  ParameterGrid->setRowCount(parameters);
  const auto& g = island().grids;
  // The titles come from the editor help, the cells from the island file; both are shown as
  // the tables show them.
  for (int K = 3; K < N; ++K) {
    // Row 0 of TempGrid holds the column titles, so element rows start at 1, which is why GridLine
    // must be at least 1 to count as a row.
    auto* title = new QTableWidgetItem(displayString(g.GetFromGrid(isd::TempGrid, K, 0)));
    title->setFlags(title->flags() & ~Qt::ItemIsEditable);
    ParameterGrid->setItem(K - 3, 0, title);
  }
  if (I < 0) {
    const char sep = island().decimalSeparator();
    PosXLabel->setText(QString::fromStdString(isd::formatFraction(SX, sep)));
    PosYLabel->setText(QString::fromStdString(isd::formatFraction(SY, sep)));
    return;
  }
  IndexEdit->setText(displayString(g.GetFromGrid(isd::TempGrid, 0, I)));
  PosXEdit->setText(displayString(g.GetFromGrid(isd::TempGrid, 1, I)));
  PosYEdit->setText(displayString(g.GetFromGrid(isd::TempGrid, 2, I)));
  for (int K = 3; K < N; ++K)
    ParameterGrid->setItem(K - 3, 1,
                           new QTableWidgetItem(displayString(g.GetFromGrid(isd::TempGrid, K, I))));
  highlightName();
}

void TElementForm::highlightName() {
  // Signals are blocked while the current row moves, so moving it raises no selection signals.
  const QSignalBlocker quiet(NameList);
  const std::string value = IndexEdit->text().trimmed().toStdString();
  for (int k = 0; k < NameList->count(); ++k) {
    // The first entry whose value equals the trimmed field wins; an empty field matches nothing,
    // even an entry whose value is empty.
    if (!value.empty() && isd::listedValue(NameList->item(k)->text().toStdString()) == value) {
      NameList->setCurrentRow(k);
      return;
    }
  }
  // Both calls are needed so no earlier highlight stays visible.
  NameList->setCurrentRow(-1);
  NameList->clearSelection();
}

// ---------------------------------------------------------------------------------------------
// Writing the window back

std::vector<std::pair<int, QString>> TElementForm::shownValues() const {
  // Pairs each editor-list column with its text. With two grid rows the columns are 0, 1, 2, 3 and
  // 4; a row without a value item gives an empty string.
  std::vector<std::pair<int, QString>> values = {
      {0, IndexEdit->text()}, {1, PosXEdit->text()}, {2, PosYEdit->text()}};
  for (int r = 0; r < ParameterGrid->rowCount(); ++r) {
    const QTableWidgetItem* item = ParameterGrid->item(r, 1);
    values.emplace_back(r + 3, item ? item->text() : QString());
  }
  return values;
}

QString TElementForm::typeMismatch(int col, const QString& text) const {
  const std::string& types = varList(doc_.editStructure());
  // A column past the type string has no type and so is never refused.
  if (col < 0 || static_cast<size_t>(col) >= types.size()) return {};
  // The value is trimmed before parsing, but the message shows the text as typed.
  const std::string value = text.trimmed().toStdString();
  QString why;
  switch (types[static_cast<size_t>(col)]) {
    case '0':
      if (!isd::parseInt32(value))
        why = tr("Dateneingabe, column %1 \"%2\": \"%3\" is not a whole number (int)");
      break;
    case '1':
      if (!isd::parseInt64(value))
        why = tr("Dateneingabe, column %1 \"%2\": \"%3\" is not a whole number (int64)");
      break;
    case '2':
      if (!isd::parseFraction(value, island().decimalSeparator()))
        why = tr("Dateneingabe, column %1 \"%2\": \"%3\" is not a number (single)");
      break;
    default:
      break;  // text
  }
  if (why.isEmpty()) return {};
  const QString title = displayString(island().grids.GetFromGrid(isd::TempGrid, col, 0));
  // arg(col) fills %1, then the two-string arg fills %2 with the column title from row 0 and %3
  // with the text.
  return why.arg(col).arg(title, text);
}

bool TElementForm::writeBack() {
  const auto& g = island().grids;
  // Without a shown element (GridLine -1 or 0) Enter adds one from the fields instead.
  if (GridLine < 1) return addFromFields();
  // The row lies past the grid's last line, for example after an undo, so there is nothing to
  // write.
  if (GridLine > g.GetNumLinesInGrid(isd::TempGrid)) return false;
  const int columns = g.columnCount(isd::TempGrid);
  std::vector<std::pair<int, QString>> changed;
  for (auto& [col, text] : shownValues()) {
    // Columns the table lacks are skipped, and so is text equal to the cell's display form, so
    // only edited values are sent.
    if (col >= columns || text == displayString(g.GetFromGrid(isd::TempGrid, col, GridLine)))
      continue;
    if (const QString why = typeMismatch(col, text); !why.isEmpty()) {
      // The first value of the wrong type refuses the whole write, and nothing is changed.
      doc_.refuseEdit(why);
      return false;
    }
    changed.emplace_back(col, std::move(text));
  }
  // Nothing changed counts as success and sends no edit to the document.
  if (changed.empty()) return true;
  return doc_.setEditorCells(GridLine, changed);
}

bool TElementForm::addFromFields() {
  const int k = doc_.editStructure();
  // Raster structures have no rows to add to, so they are refused here.
  if (!isd::isTableStructure(k)) {
    doc_.refuseEdit(
        tr("Dateneingabe: choose a structure of elements on the page \"Editor\" (not a raster) "
           "to add an element"));
    return false;
  }
  const int table = isd::structureInfo(k).table;
  const char sep = island().decimalSeparator();
  // The position typed, in the unit of the structure's table; else the place clicked.
  isd::MapPoint at;
  // Both coordinates must parse, as 64-bit whole numbers in the given unit, into at.x and at.y;
  // one failure refuses the position.
  auto read = [&](const QString& x, const QString& y, isd::PositionUnit unit) {
    return isd::readFileUnits(x.trimmed().toStdString(), unit, sep, isd::IntegerWidth::Bits64,
                              at.x) == isd::CellRead::Ok &&
           isd::readFileUnits(y.trimmed().toStdString(), unit, sep, isd::IntegerWidth::Bits64,
                              at.y) == isd::CellRead::Ok;
  };
  // One filled field is enough to count as typed; both must then parse, so a lone X with an empty
  // Y is refused.
  const bool typed = !PosXEdit->text().trimmed().isEmpty() || !PosYEdit->text().trimmed().isEmpty();
  if (typed) {
    if (!read(PosXEdit->text(), PosYEdit->text(), isd::tablePosition(table).unit)) {
      doc_.refuseEdit(tr("Dateneingabe: \"%1\", \"%2\" is no position of %3")
                          .arg(PosXEdit->text(), PosYEdit->text(),
                               QString::fromUtf8(isd::structureInfo(k).choiceCaption)));
      return false;
    }
  } else if (PosXLabel->text().isEmpty() ||
             !read(PosXLabel->text(), PosYLabel->text(), isd::PositionUnit::FractionTiles)) {
    // The position labels are empty unless a place was clicked; SetGrid wrote them with
    // formatFraction, so they are read back as FractionTiles.
    doc_.refuseEdit(
        tr("Dateneingabe: select an element to change, or type Position X and Position Y (or "
           "click in the zoom window where it goes) to add one"));
    return false;
  }
  std::vector<std::pair<int, QString>> values = shownValues();
  // Empty values skip the type check; any other value of the wrong type refuses the whole
  // addition.
  for (auto& [col, text] : values)
    if (const QString why = typeMismatch(col, text); !text.trimmed().isEmpty() && !why.isEmpty()) {
      doc_.refuseEdit(why);
      return false;
    }
  const int row = doc_.addElementWithValues(at, values);
  // A row below 1 means the document did not add the element.
  if (row < 1) return false;
  // The new element is the one shown from now on.
  session_.clickEditorRow(row, static_cast<float>(isd::tilesFromFileUnits(at.x)),
                          static_cast<float>(isd::tilesFromFileUnits(at.y)));
  return true;
}

void TElementForm::showEditedRow() {
  // Only a shown row of a visible window is refreshed; a bare position or a hidden window is left
  // alone.
  if (GridLine < 1 || isHidden()) return;
  const auto& g = island().grids;
  if (GridLine > g.GetNumLinesInGrid(isd::TempGrid)) {
    ClearComponents();  // the element has gone
    GridLine = -1;
    return;
  }
  // The texts are replaced in place: this may run inside the grid's own commit of a value.
  const QSignalBlocker typing(ParameterGrid);
  auto shown = [&](int col) { return displayString(g.GetFromGrid(isd::TempGrid, col, GridLine)); };
  IndexEdit->setText(shown(0));
  PosXEdit->setText(shown(1));
  PosYEdit->setText(shown(2));
  // The number of rows is kept; only the value texts are replaced, and a missing value item is
  // created.
  for (int r = 0; r < ParameterGrid->rowCount(); ++r) {
    if (QTableWidgetItem* item = ParameterGrid->item(r, 1))
      item->setText(shown(r + 3));
    else
      ParameterGrid->setItem(r, 1, new QTableWidgetItem(shown(r + 3)));
  }
  highlightName();
}

// ---- the brush controls ----------------------------------------------------------------------

void TElementForm::attachBrush(BrushSettings& brush) {
  // The path-value controls share their place with Label28 and HeightSpin; showFor shows only one
  // pair at a time.
  PathValueLabel = new QLabel(QStringLiteral("Wert"), this);
  PathValueLabel->setObjectName("PathValueLabel");
  PathValueSpin = new QSpinBox(this);
  PathValueSpin->setObjectName("PathValueSpin");
  PathValueSpin->setRange(0, 3);
  PathValueSpin->setValue(brush.pathValue());
  PathValueSpin->setToolTip(tr("Path-blocker value painted by the brush (0 to 3)"));
  SprayButton->setText(QStringLiteral("Spray"));
  SprayButton->setCheckable(true);
  SprayButton->setToolTip(
      tr("Brush: drag in the zoom window to paint (Shift+drag smooths heights)"));
  SprayButton->setGeometry(8, 344, 60, 24);
  Label27->setGeometry(76, 346, 30, 20);
  HeightSpin1->setGeometry(106, 344, 50, 24);
  Label28->setGeometry(164, 346, 40, 20);
  HeightSpin->setGeometry(204, 344, 64, 24);
  PathValueLabel->setGeometry(164, 346, 40, 20);
  PathValueSpin->setGeometry(204, 344, 64, 24);
  // The brush takes the spins' current values now, because valueChanged reports only later
  // changes.
  brush.setSize(HeightSpin1->value());
  brush.setHeight(HeightSpin->value());
  connect(SprayButton, &QPushButton::toggled, &brush, &BrushSettings::setActive);
  connect(HeightSpin1, &QSpinBox::valueChanged, &brush, &BrushSettings::setSize);
  connect(HeightSpin, &QSpinBox::valueChanged, &brush, &BrushSettings::setHeight);
  connect(PathValueSpin, &QSpinBox::valueChanged, &brush, &BrushSettings::setPathValue);
  auto showFor = [this](int k) {
    // Every structure from PathBlockerAStructure to HeightMapStructure is a raster. The height map
    // shows Size and Height; the other rasters show Size and the path value (0 to 3).
    const bool raster = k >= isd::PathBlockerAStructure && k <= isd::HeightMapStructure;
    const bool heights = k == isd::HeightMapStructure;
    for (QWidget* w : std::initializer_list<QWidget*>{SprayButton, Label27, HeightSpin1})
      w->setVisible(raster);
    Label28->setVisible(heights);
    HeightSpin->setVisible(heights);
    PathValueLabel->setVisible(raster && !heights);
    PathValueSpin->setVisible(raster && !heights);
    // Raised because they lie over the lower part of the parameter grid (y 344 to 368 against 204
    // to 368).
    for (QWidget* w : std::initializer_list<QWidget*>{SprayButton, Label27, HeightSpin1, Label28,
                                                      HeightSpin, PathValueLabel, PathValueSpin})
      w->raise();
    // A raster has no elements to click: the window shows at once, with its brush.
    if (raster) show();
  };
  // Called once for the structure already chosen. Qt runs slots in the order they were connected,
  // so on a later choice SetLists hides the window first and this show wins for rasters.
  showFor(doc_.editStructure());
  connect(&doc_, &IslandDocument::structureChosen, this, showFor);
}

// ---- the nature brush ------------------------------------------------------------------------

void TElementForm::attachNatureBrush(NatureBrushSettings& brush) {
  auto* panel = new NatureBrushPanel(brush, island().refs, this);
  // The size before the panel is kept, so each choice resizes from it and never adds the panel
  // twice.
  const QSize plain = size();
  panel->setGeometry(8, plain.height(), plain.width() - 16, panel->sizeHint().height());
  auto showFor = [this, panel, plain](int k) {
    const bool nature = k == isd::NatureObjectsStructure || k == isd::GrassObjectsStructure;
    panel->setVisible(nature);
    // The fixed size grows by the panel height plus 8 for the two nature structures and returns to
    // plain for any other.
    setFixedSize(plain.width(), plain.height() + (nature ? panel->height() + 8 : 0));
    if (!nature) return;
    show();
    // Grown by the panel, the window may reach below the screen: it moves up as far as needed.
    if (const QScreen* s = screen()) {
      const QRect free = s->availableGeometry();
      const QRect frame = frameGeometry();
      if (frame.bottom() > free.bottom())
        move(x(), std::max(free.top(), y() - (frame.bottom() - free.bottom())));
    }
  };
  showFor(doc_.editStructure());
  connect(&doc_, &IslandDocument::structureChosen, this, showFor);
}
