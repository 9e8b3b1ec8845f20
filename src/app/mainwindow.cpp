/*
 * Builds and runs the island window TForm1: a top row with the load button, file name and file
 * size, and a notebook of pages reached through its tabs or the PageButtons above it. The pages
 * are the island summary, one page per section table, a shared HID page, the structure editor with
 * its log, and a status table. The constructor creates FileCommands and EditActions, builds every
 * widget, then connects the document, its log and the EditingSession to those widgets, so panels
 * change only when the document or session reports a change. Button, panel and cell clicks go to
 * FileCommands, the session or the document, and guarded() shows any exception they throw. Each
 * table view is tagged with its grid number and watched by eventFilter, which turns mouse releases
 * and the menu key into 1-based data rows.
 */
#include "app/mainwindow.h"

#include "app/pagebuttons.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

#include "app/editactions.h"
#include "document/document.h"
#include "document/session.h"
#include "document/tablemodels.h"
#include "island/editorlist.h"
#include "island/exports.h"
#include "island/load.h"
#include "island/newisland.h"
#include "island/numbers.h"
#include "island/savefile.h"
#include "island/structures.h"
#include "island/systemlocale.h"
#include "island/write.h"
#include "views/tableview.h"

// A sunken label that also acts like a button: it runs its callback when the mouse is released
// inside it.
class ClickPanel : public QLabel {
 public:
  explicit ClickPanel(std::function<void()> onClick = {}, QWidget* parent = nullptr)
      : QLabel(parent), onClick_(std::move(onClick)) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setMinimumWidth(60);
    setAlignment(Qt::AlignCenter);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    QLabel::mouseReleaseEvent(e);
    // Checking the release point lets the user cancel by dragging off the panel before letting go,
    // as with a push button; an empty callback makes the panel a plain display.
    if (onClick_ && rect().contains(e->position().toPoint())) onClick_();
  }

 private:
  std::function<void()> onClick_;
};

namespace {

const char* const kProgramTitle = "Strukturen";

// Notebook pages between "Inseldaten" and "Editor": a table number, or -2 for the page "HID".
constexpr int kHidPage = -2;
// Order of the notebook pages after "Inseldaten": each entry builds one tab, so reordering here
// reorders the tabs. kHidPage is not a grid but the marker for the page that holds the Snap, Names
// and HID tables side by side.
const int kTablePages[] = {
    isd::BuildBlockGrid, isd::DesertGrid, isd::SurfLinesGrid, isd::CoastBuildGrid,
    isd::LakeGrid,       isd::SandGrid,   isd::FogGrid,       isd::TerrainGrid,
    isd::NativesGrid,    isd::RiverGrid,  isd::AIPointGrid,   isd::ConstructGrid,
    isd::StreetGrid,     isd::SimpleGrid, isd::HandleGrid,    isd::NatureGrid,
    isd::GrassGrid,      kHidPage,        isd::OGroupGrid,    isd::TextureGrid};

// Looks like a ClickPanel but is a plain QLabel with no click handling; used for read-only values.
QLabel* makePanel(QWidget* parent = nullptr) {
  auto* l = new QLabel(parent);
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setMinimumWidth(60);
  l->setAlignment(Qt::AlignCenter);
  // A panel is one line high, however much room its group has.
  l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return l;
}

}  // namespace

// Order matters here. EditActions needs the FileCommands object, and followDocument connects to
// widgets such as Memo1 and XHairButton, so buildWindow must run first. The support files load
// last; failure is kept in startupFailed_ rather than thrown.
TForm1::TForm1(IslandDocument& doc, EditingSession& session, const QString& programFolder,
               MainDialogs dialogs, QStringList supportFolders, QWidget* parent)
    : QWidget(parent), doc_(doc), session_(session), dialogs_(std::move(dialogs)) {
  // The lambda reads the template spin boxes and the climate panel only when a template starts, so
  // it always sees their current values.
  commands_ = new FileCommands(doc_, *this, dialogs_, [this] { return templateValues(); });
  editActions_ = std::make_unique<EditActions>(doc_, *commands_, *this);
  buildWindow();
  followDocument();
  buildTableMenu();
  startupFailed_ = !FormCreate(programFolder, supportFolders);
}

TForm1::~TForm1() = default;

void TForm1::followDocument() {
  IslandDocument* d = &doc_;
  // The document's log lines are appended to Memo1 through log().
  connect(&doc_.log(), &IslandLog::lineAdded, this, &TForm1::log);
  // The file's name shows before it is read, the picture's before a template starts from it;
  // the structure choice opens once an island is there.
  connect(commands_, &FileCommands::aboutToOpen, this,
          [this](const QString& path) { NamePanel->setText(QFileInfo(path).fileName()); });
  connect(commands_, &FileCommands::aboutToStartTemplate, this,
          [this](const QString& picture) { BitmapPanel->setText(QFileInfo(picture).fileName()); });
  connect(commands_, &FileCommands::islandOpened, this,
          [this] { setStructureChoiceEnabled(true); });
  connect(commands_, &FileCommands::templateStarted, this,
          [this] { setStructureChoiceEnabled(true); });
  // A cleared document log clears the visible log as well.
  connect(&doc_.log(), &IslandLog::cleared, Memo1, &QPlainTextEdit::clear);
  // While a load or a template start runs, the commands that would start another (or write a
  // half-read island) are disabled; the event processing during the load cannot reach them.
  connect(d, &IslandDocument::busyChanged, this, &TForm1::setBusy);
  // Before a new island replaces the old one, the log, summary panels and structure choice are
  // reset, so nothing from the previous island is left showing.
  connect(d, &IslandDocument::islandAboutToBeReplaced, this, [this] {
    Memo1->clear();
    ClearPanels();
  });
  connect(d, &IslandDocument::textureListed, this, [this](int panel, int number) {
    // Indices outside the TexPanels range are ignored rather than indexing past the array.
    if (panel >= 0 && panel < isd::TextureUsage::kPanels)
      TexPanels[static_cast<size_t>(panel)]->setText(QString::number(number));
  });
  connect(d, &IslandDocument::textureHeaderRead, this, [this] {
    // Each header panel k shows header field k, in the order the texture group built them
    // (version, tile counts, width, height, chunks).
    for (size_t k = 0; k < texHeaderPanels_.size(); ++k)
      texHeaderPanels_[k]->setText(displayString(doc_.island().textures.header[k]));
  });
  connect(d, &IslandDocument::islandLoaded, this, &TForm1::FillIslandInfo);
  // A template start has no file yet, so the size panel is emptied after FillIslandInfo, and the
  // name panel shows the picture the island came from.
  connect(d, &IslandDocument::islandStarted, this, [this] {
    FillIslandInfo();
    pfileSize->clear();  // no file yet
    ShowTexCheck->setChecked(false);
    showNewIslandName();
  });
  // The size of the file as last read or written.
  connect(d, &IslandDocument::saved, this, [this](const QString& path) {
    pfileSize->setText(QString::number(QFileInfo(path).size()));
  });
  connect(d, &IslandDocument::structureChosen, this, &TForm1::structureChosen);
  connect(&session_, &EditingSession::rowRequested, this, &TForm1::showRow);
  connect(&session_, &EditingSession::elementShown, XHairButton, &QWidget::show);
  connect(&session_, &EditingSession::elementHidden, XHairButton, &QWidget::hide);
  // The blocker keeps the checkbox's toggled signal from going back to setShowTextureAlphas, so
  // the session's change does not echo into the session again.
  connect(&session_, &EditingSession::showTextureAlphasChanged, this, [this](bool on) {
    const QSignalBlocker blocker(ShowTexCheck);
    ShowTexCheck->setChecked(on);
  });
  // The title shows "*" while the island has unsaved changes.
  connect(d, &IslandDocument::modifiedChanged, this, &QWidget::setWindowModified);
  connect(d, &IslandDocument::fileNameChanged, this,
          [this](const QString& path) { NamePanel->setText(QFileInfo(path).fileName()); });
  connect(d, &IslandDocument::headerChanged, this, [this] {
    // FillIslandInfo rewrites the panels from the island, so the size text is saved first and put
    // back after.
    const QString size = pfileSize->text();
    FillIslandInfo();
    pfileSize->setText(size);  // an edit does not change the file
    // IClime 0 is shown as Okzident and any other value as Orient, matching the toggle in
    // KlimaPanelClick.
    KlimaPanel->setText(doc_.island().TheIsland.IClime == 0 ? "Okzident" : "Orient");
  });
  connect(d, &IslandDocument::editRefused, this, &TForm1::statusMessage);
}

bool TForm1::FormCreate(const QString& programFolder, const QStringList& supportFolders) {
  // The trailing slash lets later code append a file name straight onto the folder; both the load
  // and the save folder start at the program folder.
  const QString folder = programFolder.endsWith('/') ? programFolder : programFolder + "/";
  commands_->setLPath(folder);
  commands_->setSPath(folder);
  doc_.setDecimalSeparator(isd::systemDecimalSeparator());
  std::vector<std::string> folders;
  // Folders given by the caller take precedence; only when none are given are the support folders
  // derived from the program folder.
  for (const QString& f : supportFolders) folders.push_back(localPath(f));
  if (folders.empty()) folders = isd::supportFolders(localPath(programFolder));
  // On failure the user is told and false is returned, which the constructor stores as
  // startupFailed_.
  if (doc_.loadSupportFiles(folders)) return true;
  dialogs_.message(this, kProgramTitle,
                   "Die Datei EditorHelp.txt fehlt - so kann es nicht weitergehen");
  return false;
}

// ---------------------------------------------------------------------------------------
// Layout

void TForm1::buildWindow() {
  // "[*]" shows as "*" while the island is modified and as nothing otherwise.
  setWindowTitle(QString(kProgramTitle) + "[*]");
  // An ordinary top-level window with minimize, maximize and close buttons.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint);

  auto* top = new QHBoxLayout;
  LoadButton = new QPushButton("Insel laden");
  LoadButton->setToolTip("Lade eine Tidemark Inseldatei *.isd");
  connect(LoadButton, &QPushButton::clicked, this, [this] { LoadButtonClick(); });
  NamePanel = new ClickPanel([this] { NamePanelClick(); });
  NamePanel->setMinimumWidth(320);
  pfileSize = makePanel();
  pfileSize->setMinimumWidth(100);
  // pfileSize goes into panels_ so nameControls names it and clearSummaryPanels empties it along
  // with the summary values.
  panels_.emplace_back("pfileSize", pfileSize);
  top->addWidget(LoadButton);
  top->addWidget(NamePanel);
  top->addWidget(new QLabel("Size:"));
  top->addWidget(pfileSize);
  top->addStretch(1);

  Notebook1 = new QTabWidget;
  Notebook1->setUsesScrollButtons(true);
  Notebook1->tabBar()->setExpanding(false);
  // Page 0 is the island page, followed by the 20 entries of kTablePages, then Editor and Zustand.
  Notebook1->addTab(scrollable(buildIslandPage()), "Inseldaten");
  for (int page : kTablePages) {
    if (page == kHidPage)
      Notebook1->addTab(buildHidPage(), "HID");
    else
      Notebook1->addTab(buildTablePage(page), isd::gridInfo(page).pageCaption);
  }
  // Kept so showEditorPage can switch to it without knowing its index.
  editorPage_ = scrollable(buildEditorPage());
  Notebook1->addTab(editorPage_, "Editor");
  Notebook1->addTab(buildStatusPage(), "Zustand");
  // Every page one click away at any width: the buttons wrap into rows where the tab bar
  // would hide pages behind its scroll arrows.
  pageButtons_ = new PageButtons(*Notebook1);

  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addWidget(pageButtons_);
  main->addWidget(Notebook1, 1);
  // Runs after every page exists, because it names the grid views via gridView and would get null
  // for views not yet made.
  nameControls();
  // The window opens at its usual size and can be made smaller down to what a laptop screen
  // leaves beside the map; the pages with fixed controls then scroll.
  resize(kDefaultSize);
  setMinimumSize(kSmallestSize);
}

void TForm1::showEditorPage() {
  Notebook1->setCurrentWidget(editorPage_);
}

// Because the page is resized to the area, it stretches when there is room and scrolls only when
// the area is smaller than the page's minimum size.
QWidget* TForm1::scrollable(QWidget* page) {
  auto* area = new QScrollArea;
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setWidget(page);
  return area;
}

QWidget* TForm1::buildIslandPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  // Summary spans both rows of column 0; textures and heights stack in column 1; the right column
  // spans both rows and takes all extra width through its column stretch.
  grid->addWidget(buildSummaryGroup(), 0, 0, 2, 1);
  grid->addWidget(buildTextureGroup(), 0, 1);
  grid->addWidget(buildHeightGroup(), 1, 1, Qt::AlignTop);

  auto* right = new QVBoxLayout;
  right->addWidget(buildTemplateGroup());
  WriteButton = new QPushButton("Test Insel schreiben");
  connect(WriteButton, &QPushButton::clicked, this, [this] { WriteButtonClick(); });
  right->addWidget(WriteButton);
  for (const char* help :
       {"Linker Mausclick in eine Tabelle     -->  Tabellenelement in Map zeigen",
        "Rechter Mausclick in eine Tabelle  -->  Tabelle abspeichern",
        "Rechter Mausclick in Map und Quadrat mit Maus ziehen  -->  Ausschnitt zoomen in neues "
        "Fenster"}) {
    auto* l = new QLabel(help);
    l->setWordWrap(true);
    right->addWidget(l);
  }
  // The two radios share a parent and are auto-exclusive, so checking CSV unchecks XML, which
  // emits toggled(false) and switches the export back to CSV.
  CsvRadio = new QRadioButton("save grids as csv");
  XmlRadio = new QRadioButton("as xml");
  CsvRadio->setChecked(true);
  connect(XmlRadio, &QRadioButton::toggled, commands_, &FileCommands::setExportAsXml);
  auto* exportChoice = new QHBoxLayout;
  exportChoice->addWidget(CsvRadio);
  exportChoice->addWidget(XmlRadio);
  exportChoice->addStretch(1);
  right->addLayout(exportChoice);
  // Hidden until FillIslandInfo finds the island's BadFormat flag set.
  WarnLabel = new QLabel("Warning: This island file contains old style data types");
  WarnLabel->setStyleSheet("color: red;");
  WarnLabel->setWordWrap(true);
  WarnLabel->hide();
  right->addWidget(WarnLabel);
  // Shown and hidden by the session's elementShown and elementHidden signals.
  XHairButton = new QPushButton("Hide crosshair cursor");
  XHairButton->hide();
  connect(XHairButton, &QPushButton::clicked, this, [this] { XHairButtonClick(); });
  right->addWidget(XHairButton);
  right->addStretch(1);
  grid->addLayout(right, 0, 2, 2, 1);
  grid->setColumnStretch(2, 1);
  return page;
}

QWidget* TForm1::buildSummaryGroup() {
  auto* group = new QGroupBox("Allgemeine Inseldaten");
  auto* form = new QFormLayout(group);
  // The second name of each row becomes the panel's object name, which FillIslandInfo matches
  // against the names from isd::summaryPanels to fill it.
  const std::pair<const char*, const char*> rows[] = {{"Breite", "pWidth"},
                                                      {"Länge", "pLength"},
                                                      {"Klima", "pClime"},
                                                      {"Difficulty", "pDifficulty"},
                                                      {"XSize", "pXSize"},
                                                      {"YSize", "pYSize"},
                                                      {"ZSize", "pZSize"},
                                                      {"IntXSize", "pIntXSize"},
                                                      {"BitGrid              Size", "pBitGrid"},
                                                      {"SendExplorationMessage", "pExpMessage"},
                                                      {"PathBlocker     XSize", "ppbxSize"},
                                                      {"YSize", "ppbySize"},
                                                      {"ZSize", "ppbzSize"},
                                                      {"IntXSize", "ppbintxSize"}};
  for (const auto& [label, name] : rows) {
    QLabel* panel = makePanel();
    panels_.emplace_back(name, panel);
    form->addRow(label, panel);
  }
  return group;
}

QWidget* TForm1::buildTextureGroup() {
  auto* group = new QGroupBox("Textures");
  auto* layout = new QVBoxLayout(group);
  auto* dims = new QGridLayout;
  const std::pair<const char*, const char*> rows[] = {
      {"Version", "TexVPanel"}, {"Tile count x", "TexXPanel"}, {"Tile count z", "TexZPanel"},
      {"Width", "TexWPanel"},   {"Height", "TexHPanel"},       {"Chunks", "TexCPanel"}};
  // Six label and panel pairs in two rows of three: k = 4 goes to row 1, label in column 2, panel
  // in column 3.
  for (int k = 0; k < 6; ++k) {
    QLabel* panel = makePanel();
    texHeaderPanels_[static_cast<size_t>(k)] = panel;
    panels_.emplace_back(rows[k].second, panel);
    dims->addWidget(new QLabel(rows[k].first), k / 3, (k % 3) * 2);
    dims->addWidget(panel, k / 3, (k % 3) * 2 + 1);
  }
  layout->addLayout(dims);
  auto* captions = new QHBoxLayout;
  for (const char* t : {"Benutzte Texturen", "Click number to see", "alpha distribution"})
    captions->addWidget(new QLabel(t));
  layout->addLayout(captions);
  auto* numbers = new QGridLayout;
  // Eight number panels per row: panel 11 lands at row 1, column 3. Clicking one shows that
  // texture's alpha distribution via TexPanelClick.
  for (int k = 0; k < isd::TextureUsage::kPanels; ++k) {
    auto* panel = new ClickPanel([this, k] { TexPanelClick(k); });
    panel->setMinimumWidth(36);
    TexPanels[static_cast<size_t>(k)] = panel;
    panels_.emplace_back(QString("TexPanel%1").arg(k), panel);
    numbers->addWidget(panel, k / 8, k % 8);
  }
  layout->addLayout(numbers);
  auto* viewer = new QHBoxLayout;
  ShowTexCheck = new QCheckBox("Show texture alphas");
  ShowTexCheck->setChecked(true);
  connect(ShowTexCheck, &QCheckBox::toggled, &session_, &EditingSession::setShowTextureAlphas);
  OpacitySpin = new QSpinBox;
  // 0 is fully transparent and 255 opaque, per the tooltip; steps of 16.
  OpacitySpin->setRange(0, 255);
  OpacitySpin->setSingleStep(16);
  OpacitySpin->setValue(192);
  OpacitySpin->setToolTip("Transparency of infolayer.  0=Transparent, 255=opaque");
  connect(OpacitySpin, &QSpinBox::valueChanged, &session_, &EditingSession::setTextureOpacity);
  viewer->addWidget(ShowTexCheck);
  viewer->addWidget(OpacitySpin);
  viewer->addStretch(1);
  layout->addLayout(viewer);
  return group;
}

QWidget* TForm1::buildHeightGroup() {
  auto* group = new QGroupBox("Höhenprofil");
  auto* row = new QHBoxLayout(group);
  for (const auto& [label, name] : {std::pair{"min", "pminHeight"}, {"max", "pmaxHeight"}}) {
    QLabel* panel = makePanel();
    panels_.emplace_back(name, panel);
    row->addWidget(new QLabel(label));
    row->addWidget(panel);
  }
  HeightHistoButton = new QPushButton("Statistik");
  connect(HeightHistoButton, &QPushButton::clicked, this, [this] { HeightHistoButtonClick(); });
  row->addWidget(HeightHistoButton);
  row->addStretch(1);
  return group;
}

QWidget* TForm1::buildTemplateGroup() {
  auto* group = TemplateGroup = new QGroupBox("Neue Insel erstellen");
  auto* layout = new QGridLayout(group);
  IslandSizeSpin = new QSpinBox;
  // Size from 16 to 256 in steps of 16, starting at 160; read by templateValues when a template
  // starts.
  IslandSizeSpin->setRange(16, 256);
  IslandSizeSpin->setSingleStep(16);
  IslandSizeSpin->setValue(160);
  IslandSizeSpin->setToolTip("Inselgrösse");
  // The panel's text is the template climate while no island is loaded; KlimaPanelClick toggles
  // it.
  KlimaPanel = new ClickPanel([this] { KlimaPanelClick(); });
  KlimaPanel->setText("Okzident");
  DifficultySpin = new QSpinBox;
  DifficultySpin->setRange(0, 2);
  DifficultySpin->setValue(0);
  BitmapButton = new QPushButton("Vorlage (Bitmap für Inselansicht)");
  BitmapButton->setToolTip("Hintergrundbild *.png  (quadratisches Format!)");
  connect(BitmapButton, &QPushButton::clicked, this, [this] { BitmapButtonClick(); });
  BitmapPanel = new ClickPanel([this] { KlimaPanelClick(); });
  // Listed in panels_ only so they get object names; clearSummaryPanels leaves their text in
  // place.
  panels_.emplace_back("KlimaPanel", KlimaPanel);
  panels_.emplace_back("BitmapPanel", BitmapPanel);
  auto* hint = new QLabel(
      "Um eine neue Insel zu erstellen, muss zuerst eine Zeichnung geladen werden aus einer "
      "Bitmap *.png");
  hint->setWordWrap(true);
  layout->addWidget(new QLabel("Inselgrösse"), 0, 0);
  layout->addWidget(IslandSizeSpin, 0, 1);
  layout->addWidget(new QLabel("Klima"), 1, 0);
  layout->addWidget(KlimaPanel, 1, 1);
  layout->addWidget(new QLabel("Difficulty"), 2, 0);
  layout->addWidget(DifficultySpin, 2, 1);
  layout->addWidget(hint, 3, 0, 1, 2);
  layout->addWidget(BitmapButton, 4, 0, 1, 2);
  layout->addWidget(BitmapPanel, 5, 0, 1, 2);
  return group;
}

// Creates the view and its model for one grid and records both at slot grid + 1, the same offset
// gridView and gridModel read with.
QTableView* TForm1::makeGridView(int grid) {
  auto* view = new SectionTableView;
  auto* model = new SectionTableModel(doc_, grid, this);
  view->setModel(model);
  // Cells are edited in place; the element commands' keys act on the table with the focus.
  if (grid == isd::HIDGrid) {
    // The HID table is read-only; the others edit on double-click, the edit key or any typed key,
    // and receive the element actions.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  } else {
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    view->addActions(editActions_->elementActions());
  }
  view->setWordWrap(false);
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->verticalHeader()->setDefaultSectionSize(20);
  view->horizontalHeader()->setDefaultSectionSize(110);
  view->horizontalHeader()->setSectionsClickable(false);
  // The view itself hears the menu key; its viewports hear the mouse.
  for (QWidget* w : std::initializer_list<QWidget*>{view, view->viewport(),
                                                    view->horizontalHeader()->viewport()}) {
    w->setProperty("isdGrid", grid);
    w->installEventFilter(this);
  }
  views_[static_cast<size_t>(grid + 1)] = view;
  models_[static_cast<size_t>(grid + 1)] = model;
  return view;
}

QWidget* TForm1::buildTablePage(int grid) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  const char* label = isd::gridInfo(grid).label;
  // Grids with an empty label get no caption line.
  if (*label) layout->addWidget(new QLabel(label));
  layout->addWidget(makeGridView(grid), 1);
  return page;
}

QWidget* TForm1::buildHidPage() {
  auto* page = new QWidget;
  auto* layout = new QHBoxLayout(page);
  for (int grid : {isd::SnapGrid, isd::NamesGrid, isd::HIDGrid}) {
    auto* column = new QVBoxLayout;
    column->addWidget(new QLabel(isd::gridInfo(grid).label));
    column->addWidget(makeGridView(grid), 1);
    // The HID table gets stretch 3 and the Snap and Names tables 2 each, so HID takes three
    // sevenths of the width.
    layout->addLayout(column, grid == isd::HIDGrid ? 3 : 2);
  }
  return page;
}

QWidget* TForm1::buildEditorPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);

  DrawGroup = new QGroupBox("Ausgewähltes Element zeigen");
  auto* choice = new QGridLayout(DrawGroup);
  DrawButtons = new QButtonGroup(this);
  constexpr int kColumns = 5;
  // Rows needed to fit all choices in five columns, rounded up; with 12 structures, say, kRows is
  // 3 and choice 7 sits at row 1, column 2.
  constexpr int kRows = (isd::kStructureCount + kColumns - 1) / kColumns;
  for (int k = isd::NoStructure; k < isd::kStructureCount; ++k) {
    auto* b = new QRadioButton(isd::structureInfo(k).choiceCaption);
    DrawButtons->addButton(b, k);
    choice->addWidget(b, k % kRows, k / kRows);  // items run down the columns
  }
  // Set before the connection below, so the start state does not call DrawGroupClick.
  DrawButtons->button(isd::NoStructure)->setChecked(true);
  // idToggled fires for the button losing its check and for the one gaining it; acting only on
  // checked runs the choice once per change.
  connect(DrawButtons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked) DrawGroupClick(id);
  });
  layout->addWidget(DrawGroup);

  auto* lower = new QHBoxLayout;
  TempGroup = new QGroupBox("Vorhandene Elemente auf der Insel");
  auto* tempLayout = new QVBoxLayout(TempGroup);
  // The editor list is the TempGrid view; it and IsoLabel swap visibility in structureChosen.
  TempGridView = makeGridView(isd::TempGrid);
  IsoLabel = new QLabel("This option rewuires the isometric display");
  IsoLabel->hide();
  tempLayout->addWidget(TempGridView, 1);
  tempLayout->addWidget(IsoLabel);
  lower->addWidget(TempGroup, 3);

  auto* logColumn = new QVBoxLayout;
  Memo1 = new QPlainTextEdit;
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* clear = new QPushButton("Clear");
  connect(clear, &QPushButton::clicked, this, [this] { Button1Click(); });
  logColumn->addWidget(Memo1, 1);
  logColumn->addWidget(clear);
  lower->addLayout(logColumn, 2);
  layout->addLayout(lower, 1);

  // Disabled until an island is opened or a template is started.
  setStructureChoiceEnabled(false);
  return page;
}

QWidget* TForm1::buildStatusPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  statusModel_ = new StatusTableModel(doc_, this);
  ZustandGrid = new QTableView;
  ZustandGrid->setModel(statusModel_);
  // The status table is display-only: five columns, the first 200 pixels wide, the next four 70,
  // and the last stretched to fill.
  ZustandGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ZustandGrid->verticalHeader()->hide();
  ZustandGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  ZustandGrid->verticalHeader()->setDefaultSectionSize(20);
  ZustandGrid->setColumnWidth(0, 200);
  for (int c = 1; c <= 4; ++c) ZustandGrid->setColumnWidth(c, 70);
  ZustandGrid->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(ZustandGrid);
  return page;
}

// The controls carry their names, so the window can be inspected (and tested) by name.
void TForm1::nameControls() {
  for (const auto& [name, panel] : panels_) panel->setObjectName(name);
  const std::pair<QObject*, const char*> named[] = {{LoadButton, "LoadButton"},
                                                    {NamePanel, "NamePanel"},
                                                    {Notebook1, "Notebook1"},
                                                    {WarnLabel, "WarnLabel"},
                                                    {XHairButton, "XHairButton"},
                                                    {WriteButton, "WriteButton"},
                                                    {CsvRadio, "CsvRadio"},
                                                    {XmlRadio, "XmlRadio"},
                                                    {ShowTexCheck, "ShowTexCheck"},
                                                    {OpacitySpin, "OpacitySpin"},
                                                    {IslandSizeSpin, "IslandSizeSpin"},
                                                    {DifficultySpin, "DifficultySpin"},
                                                    {BitmapButton, "BitmapButton"},
                                                    {HeightHistoButton, "HeightHistoButton"},
                                                    {TemplateGroup, "TemplateGroup"},
                                                    {DrawGroup, "DrawGroup"},
                                                    {DrawButtons, "DrawButtons"},
                                                    {TempGroup, "TempGroup"},
                                                    {IsoLabel, "IsoLabel"},
                                                    {Memo1, "Memo1"},
                                                    {ZustandGrid, "ZustandGrid"}};
  for (const auto& [control, name] : named) control->setObjectName(name);
  // Every grid from kFirstGrid to kLastGrid must already have a view from the page builders;
  // TempGrid has its own fixed name.
  for (int grid = isd::kFirstGrid; grid <= isd::kLastGrid; ++grid)
    gridView(grid)->setObjectName(grid == isd::TempGrid ? "TempGrid"
                                                        : isd::gridInfo(grid).controlName);
}

// ---------------------------------------------------------------------------------------
// Accessors

QTableView* TForm1::gridView(int grid) const {
  // Out-of-range grid numbers give null; callers such as showRow check for it.
  if (grid < isd::kFirstGrid || grid > isd::kLastGrid) return nullptr;
  return views_[static_cast<size_t>(grid + 1)];
}

SectionTableModel* TForm1::gridModel(int grid) const {
  if (grid < isd::kFirstGrid || grid > isd::kLastGrid) return nullptr;
  return models_[static_cast<size_t>(grid + 1)];
}

QWidget* TForm1::templateGroup() const {
  return TemplateGroup;
}

// Checking one radio unchecks the other, and XmlRadio's toggled signal passes the choice on to
// FileCommands.
void TForm1::setExportAsXml(bool xml) {
  (xml ? XmlRadio : CsvRadio)->setChecked(true);
}

// ---------------------------------------------------------------------------------------
// The log and what the core reports

void TForm1::log(const QString& line) {
  Memo1->appendPlainText(line);
}

// Runs f and returns true when it finishes; on any exception it shows the message in a dialog
// titled with the given title and returns false, so no exception leaves the handler.
bool TForm1::guarded(const QString& title, const std::function<void()>& f) {
  QString error;
  try {
    f();
    return true;
  } catch (const isd::ConversionError& e) {
    error = QString::fromUtf8(isd::displayText(e.what()));
  } catch (const std::exception& e) {
    error = QString::fromUtf8(isd::displayText(e.what()));
  } catch (...) {
    // Exceptions that are not std::exception carry no text, so a fixed message is shown.
    error = tr("Unknown error");
  }
  dialogs_.message(this, title, error);
  return false;
}

void TForm1::setBusy(bool busy) {
  // Blocks starting another load, a test write or a template while one runs; the three buttons
  // come back together when busy ends.
  for (QPushButton* b : {LoadButton, WriteButton, BitmapButton}) b->setEnabled(!busy);
}

void TForm1::setStructureChoiceEnabled(bool enabled) {
  DrawGroup->setEnabled(enabled);
  TempGroup->setEnabled(enabled);
}

// ---------------------------------------------------------------------------------------
// Window events

void TForm1::closeEvent(QCloseEvent* event) {
  // When the user cancels the save question, the window stays open and nothing else happens.
  if (!commands_->maybeSaveChanges()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
  // Closing the main window ends the program, whatever other windows are open. exit(), not
  // quit(): quit() first asks every window to close and gives up when one refuses, and the map
  // window refuses its user. The windows end with the program entry that created them. Outside
  // the program's event loop (a window closed by a test) there is nothing to end.
  if (event->isAccepted() && QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // Only widgets tagged by makeGridView carry the property; all other events go to the base
  // filter.
  const QVariant g = watched->property("isdGrid");
  if (!g.isValid()) return QWidget::eventFilter(watched, event);
  const int grid = g.toInt();
  QTableView* view = gridView(grid);
  // The menu key opens the table menu for every grid except the editor list.
  if (event->type() == QEvent::ContextMenu && grid != isd::TempGrid &&
      static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
    // The menu key opens the context menu at the current cell.
    const QModelIndex current = view->currentIndex();
    const QRect cell = view->visualRect(current);
    // Data rows are 1-based: table row 0 is data row 1, and 0 stands for the header or no current
    // cell. With no valid cell the menu opens at the viewport's top-left corner.
    showTableMenu(grid, current.isValid() ? current.row() + 1 : 0, current.column(),
                  view->viewport()->mapToGlobal(cell.isValid() ? cell.center() : QPoint()));
    return true;
  }
  // Mouse releases are taken only from the viewports; on the view itself the key event above is
  // all that is handled.
  if (event->type() != QEvent::MouseButtonRelease || watched == view)
    return QWidget::eventFilter(watched, event);
  auto* me = static_cast<QMouseEvent*>(event);
  const QPoint pos = me->position().toPoint();
  int row = -1;
  int column = -1;
  // A release on empty space below the last row keeps row and column at -1.
  if (watched == view->viewport()) {
    const QModelIndex index = view->indexAt(pos);
    if (index.isValid()) {
      row = index.row() + 1;
      column = index.column();
    }
  } else {
    row = 0;  // the header row
    // The header gives row 0 and the column under the mouse, or -1 past the last column.
    column = view->horizontalHeader()->logicalIndexAt(pos);
  }
  // Right clicks on the section tables open the menu; everything else, including any button on the
  // editor list, goes to GridMouseUp.
  if (me->button() == Qt::RightButton && grid != isd::TempGrid)
    showTableMenu(grid, row, column, me->globalPosition().toPoint());
  else
    GridMouseUp(grid, me->button(), row, column);
  // The event is not consumed, so the view still selects the clicked cell.
  return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// Loading an island

void TForm1::LoadButtonClick() {
  commands_->open();
}

void TForm1::loadIslandFile(const QString& path) {
  commands_->open(path);
}

void TForm1::WriteButtonClick() {
  commands_->writeTestIsland();
}

// ---------------------------------------------------------------------------------------
// Table clicks: locate and export

void TForm1::GridMouseUp(int grid, Qt::MouseButton button, int dataRow, int column) {
  // On the editor list any button shows the row in data entry; the map location also needs a data
  // row and a column of at least 1.
  if (grid == isd::TempGrid) {
    // The editor list locates with any button; the header row and column 0 do nothing.
    if (dataRow >= 1) showInDataEntry(grid, dataRow);
    if (dataRow < 1 || column < 1) return;
    guarded("Element zeigen", [&] {
      // locateEditorRow may find no position, in which case the map is left as is.
      if (auto p = isd::locateEditorRow(doc_.island(), dataRow)) session_.showElement(p->x, p->y);
    });
    return;
  }
  if (button == Qt::RightButton) {
    // Exports the whole table; the row and column do not matter here.
    commands_->exportTable(grid);  // the first item of the table's context menu
    return;
  }
  // Header clicks and clicks below the last row do nothing; any column of a data row locates it.
  if (dataRow < 1 || column < 0) return;
  showInDataEntry(grid, dataRow);
  locateRow(grid, dataRow);
}

void TForm1::showRow(int grid, int dataRow) {
  QTableView* view = gridView(grid);
  if (!view) return;
  // Walks up from the view to the widget the notebook holds, such as the scroll area wrapping the
  // editor page, and makes that page current.
  for (QWidget* w = view; w; w = w->parentWidget())
    if (Notebook1->indexOf(w) >= 0) Notebook1->setCurrentWidget(w);
  goToRow(grid, dataRow);
  view->setFocus(Qt::OtherFocusReason);
  // The editor list goes through the same path as a left click at column 1, so its element is
  // shown on the map as a click would show it.
  if (grid == isd::TempGrid)
    GridMouseUp(grid, Qt::LeftButton, dataRow, 1);
  else
    locateRow(grid, dataRow);
}

void TForm1::locateRow(int grid, int dataRow) {
  // A failure to locate shows a message instead of leaving the handler with an exception.
  guarded("Element zeigen", [&] { session_.locateRow(grid, dataRow); });
}

void TForm1::XHairButtonClick() {
  session_.hideElement();
}

// ---------------------------------------------------------------------------------------
// Summary and texture panels

void TForm1::clearSummaryPanels() {
  for (const auto& [name, panel] : panels_) {
    // The climate and picture names belong to the template, not to the loaded island, so they are
    // kept.
    if (name == "KlimaPanel" || name == "BitmapPanel") continue;  // template controls keep theirs
    panel->clear();
  }
}

void TForm1::ClearPanels() {
  clearSummaryPanels();
  setStructureChoiceEnabled(false);
  // Back to "None": runs the choice handler when another structure was chosen, which leaves
  // the document's structure at "None".
  chooseStructure(isd::NoStructure);
  WarnLabel->hide();
}

void TForm1::FillIslandInfo() {
  // Each summary entry is matched by name against panels_; names with no panel are ignored.
  for (const auto& [name, text] : isd::summaryPanels(doc_.island())) {
    // The texture panels are the texture reader's.
    if (name.rfind("Tex", 0) == 0 || name == "WarnLabel") continue;
    for (const auto& [n, panel] : panels_)
      if (n == QLatin1String(name.c_str())) panel->setText(displayString(text));
  }
  WarnLabel->setVisible(doc_.island().TheIsland.BadFormat);
}

void TForm1::TexPanelClick(int panel) {
  if (panel < 0 || panel >= isd::TextureUsage::kPanels) return;
  const QString text = TexPanels[static_cast<size_t>(panel)]->text();
  // Empty panels, as before a texture listing, do nothing; the panel's number is passed on as the
  // texture to show.
  if (text.isEmpty()) return;
  const int N = text.toInt();
  // Only acts while the texture view is switched on.
  if (ShowTexCheck->isChecked()) session_.showTexture(N);
}

// ---------------------------------------------------------------------------------------
// The structure choice and the editor list

void TForm1::chooseStructure(int I) {
  // Unknown numbers match no button and change nothing.
  if (QAbstractButton* b = DrawButtons->button(I)) b->setChecked(true);
}

void TForm1::DrawGroupClick(int I) {
  // The document reports the result through structureChosen, which updates the radio buttons and
  // the editor list.
  guarded("Ausgewähltes Element zeigen", [&] { doc_.chooseStructure(I); });
}

void TForm1::structureChosen(int k) {
  if (QAbstractButton* b = DrawButtons->button(k)) {
    // Blocking the group keeps this check from running DrawGroupClick again and calling the
    // document back.
    const QSignalBlocker blocker(DrawButtons);
    b->setChecked(true);
  }
  // For None the editor list and IsoLabel stay as they were.
  if (k == isd::NoStructure) return;
  // The path blockers and the height map have no editor list.
  const bool table = isd::isTableStructure(k);
  TempGridView->setVisible(table);
  IsoLabel->setVisible(!table);
  // Choosing a structure turns the texture viewer off; the checkbox's toggled signal passes that
  // on to the session.
  ShowTexCheck->setChecked(false);  // the texture viewer follows the switch
}

// ---------------------------------------------------------------------------------------
// The new-island template and the height statistic

void TForm1::BitmapButtonClick() {
  commands_->startTemplate();
}

void TForm1::startTemplateFrom(const QString& picture) {
  commands_->startTemplate(picture);
}

FileCommands::TemplateValues TForm1::templateValues() const {
  // The climate comes from the panel's text: "Okzident" gives kClimeOkzident and anything else
  // kClimeOrient.
  return {IslandSizeSpin->value(),
          KlimaPanel->text() == "Okzident" ? isd::kClimeOkzident : isd::kClimeOrient,
          DifficultySpin->value()};
}

void TForm1::KlimaPanelClick() {
  // With an island it is an edit like any other, and the panels follow it (headerChanged).
  // Without one the panel holds the climate a template start takes.
  if (doc_.hasIsland()) {
    // IClime 0 becomes 1 and 1 becomes 0; the document's headerChanged then updates the panel.
    doc_.setClimate(1 - doc_.island().TheIsland.IClime);
    return;
  }
  KlimaPanel->setText(KlimaPanel->text() == "Okzident" ? "Orient" : "Okzident");
}

void TForm1::HeightHistoButtonClick() {
  // Each line of the statistic becomes one line of the log.
  for (const std::string& line : isd::heightStatistics(doc_.island()))
    log(QString::fromStdString(line));
}

void TForm1::Button1Click() {
  Memo1->clear();
}

void TForm1::NamePanelClick() {
  // Copies the shown file name into the log.
  log(NamePanel->text());
}

void TForm1::showNewIslandName() {
  const QString picture = QFileInfo(doc_.templatePicture()).fileName();
  // With no template picture the name is just "Neue Insel"; otherwise the picture's file name is
  // added.
  NamePanel->setText(picture.isEmpty() ? QString("Neue Insel") : "Neue Insel aus " + picture);
}
