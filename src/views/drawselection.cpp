/*
 * Builds the "Draw Elements" tool window: one check box per map layer, placed in two grid columns
 * from kSwitches and the column tables, a clickable colour panel beside each of the first
 * seventeen, and two rows of filter boxes set under the river and AI-point switches. MapLayers
 * holds the real state: a switch click toggles its layer, a panel click sets its draw colour, and
 * each filter change resends all filters. When MapLayers resets or restores its switches it
 * signals back, and the boxes are reticked under DontReact so their handlers do not toggle the
 * layers again.
 */
#include "views/drawselection.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "document/document.h"
#include "document/session.h"
#include "island/structures.h"
#include "render/layerdrawing.h"
#include "views/maplayers.h"

namespace {

// One row of kSwitches. Switch number n (1..20) reads entry n - 1, and the box and panel built
// from it carry layer as their "Tag" property, which the click handlers get back.
struct SwitchSpec {
  isd::Layer layer;  // Tag: index into DrawItems and DrawColors; the caption is the layer's
  QRgb panelColour;  // toolkit colour of the panel beside it (RGB); 0 for layers without one
  // False for the last three entries, which get a switch but no QFrame, so no Panels slot is
  // written for them.
  bool hasPanel;
  const char* caption() const { return isd::layerCaption(layer); }
};

// CheckBox1 .. CheckBox20 in number order.
constexpr std::array<SwitchSpec, isd::kLayerCount> kSwitches = {{
    {isd::BuildBlockerLayer, 0xFF00FF, true},   {isd::DesertLayer, 0xFF0000, true},
    {isd::SurfLinesLayer, 0x008080, true},      {isd::CoastBuildingLayer, 0x000080, true},
    {isd::LakesLayer, 0x00FFFF, true},          {isd::SandbanksLayer, 0x008080, true},
    {isd::FogbanksLayer, 0xFFFFFF, true},       {isd::NativesLayer, 0x008080, true},
    {isd::RiversLayer, 0x0000FF, true},         {isd::AIPointsLayer, 0xFF0000, true},
    {isd::ConstructionsLayer, 0x808000, true},  {isd::StreetsLayer, 0x000000, true},
    {isd::SimpleObjectsLayer, 0x808080, true},  {isd::HandleObjectsLayer, 0x800080, true},
    {isd::NatureObjectsLayer, 0x008000, true},  {isd::GrassObjectsLayer, 0x00FF00, true},
    {isd::TerrainSplinesLayer, 0x00FF00, true}, {isd::PathBlockerALayer, 0, false},
    {isd::PathBlockerBLayer, 0, false},         {isd::HeightMapLayer, 0, false},
}};

// Layout: two columns of rows; -1 marks the row of the river filters, -2 that of the AI filters.
constexpr int kRiverFilterRow = -1, kAIFilterRow = -2;
// Row r of the grid holds switch kLeftColumn[r] on the left and kRightColumn[r] on the right; for
// example, row 5 holds switches 14 and 11. A negative entry leaves that right cell free for a
// filter row.
constexpr std::array<int, 11> kLeftColumn = {1, 2, 3, 4, 13, 14, 15, 16, 5, 6, 7};
constexpr std::array<int, 11> kRightColumn = {
    8, 9, kRiverFilterRow, 10, kAIFilterRow, 11, 12, 17, 18, 19, 20};
constexpr int kPanelSize = 14;
// Grid columns: a colour panel and its switch, twice.
constexpr int kLeftPanelColumn = 0, kLeftBoxColumn = 1, kRightPanelColumn = 2, kRightBoxColumn = 3;

// Set as the colour dialog's custom colours, entry i at place i; customColour reads the part after
// '='.
constexpr std::array<const char*, 20> kCustomColours = {
    "ColorA=000000", "ColorB=000080", "ColorC=008000", "ColorD=008080", "ColorE=800000",
    "ColorF=800080", "ColorG=808000", "ColorH=808080", "ColorI=C0C0C0", "ColorJ=0000FF",
    "ColorK=00FF00", "ColorL=00FFFF", "ColorM=FF0000", "ColorN=FF00FF", "ColorO=FFFF00",
    "ColorP=FFFFFF", "ColorQ=C0DCC0", "ColorR=F0CAA6", "ColorS=F0FBFF", "ColorT=A4A0A0"};

// Stores the colour in the "colour" property as well, and panelColour reads it back from there.
// The fill shows because the panels are built with autoFillBackground.
void paintPanel(QFrame* panel, const QColor& colour) {
  QPalette pal = panel->palette();
  pal.setColor(QPalette::Window, colour);
  panel->setPalette(pal);
  panel->setProperty("colour", colour);
}

// A filter box named `name`. It gets a tooltip only when hint is non-null.
QCheckBox* makeFilter(QWidget* parent, const char* name, const char* caption, const char* hint,
                      bool checked) {
  auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
  box->setObjectName(name);
  if (hint) box->setToolTip(QString::fromLatin1(hint));
  box->setChecked(checked);
  return box;
}

// The row of the grid that holds `marker` in the right column.
int rightRowOf(int marker) {
  for (size_t row = 0; row < kRightColumn.size(); ++row)
    if (kRightColumn[row] == marker) return static_cast<int>(row);
  return 0;
}

// Lets a colour panel report clicks.
class PanelClickFilter : public QObject {
 public:
  PanelClickFilter(QObject* parent, std::function<void(int)> onClick)
      : QObject(parent), onClick_(std::move(onClick)) {}

 protected:
  // A released mouse button on a watched panel reports the panel's "Tag" and is consumed. Every
  // other event, including the press, goes on as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      onClick_(watched->property("Tag").toInt());
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(int)> onClick_;
};

}  // namespace

// A tool window with only a title bar. WA_ShowWithoutActivating leaves focus in whatever window
// was active when it appears.
TDrawSelection::TDrawSelection(IslandDocument& doc, MapLayers& layers, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), layers_(layers) {
  setObjectName("DrawSelection");
  setWindowTitle("Draw Elements");
  setAttribute(Qt::WA_ShowWithoutActivating);
  // The switches lie in a grid sized by their captions at the system font; made smaller, the
  // window scrolls instead of cutting them.
  content_ = new QWidget;
  grid_ = new QGridLayout(content_);
  grid_->setContentsMargins(4, 4, 4, 4);
  grid_->setHorizontalSpacing(4);
  grid_->setVerticalSpacing(2);
  // At least 26 pixels wide, so each 14-pixel panel, centred, gets 6 pixels on either side and
  // stands apart from the left column's captions.
  grid_->setColumnMinimumWidth(kRightPanelColumn, kPanelSize + 12);
  buildSwitches();
  buildFilters();
  // The empty column 4 and row 11 take all spare width and height, so a larger window keeps the
  // switches packed at the top left.
  grid_->setColumnStretch(kRightBoxColumn + 1, 1);
  grid_->setRowStretch(static_cast<int>(kLeftColumn.size()), 1);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("SwitchArea");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(content_);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);
  // Opens at the grid's full size, so no scroll bars show at first.
  resize(content_->sizeHint());
  // The layers start with the boxes' initial ticks: river points and build-blocker tiles on,
  // path-blocker tiles off, and all four AI types on.
  layers_.setFilters(filters(), false);
  // MapLayers, not this window, changes the switches; these connections retick the boxes after it
  // does.
  connect(&layers_, &MapLayers::switchesReset, this, &TDrawSelection::tickOnly);
  connect(&layers_, &MapLayers::switchesRestored, this, &TDrawSelection::tickAsLayers);
  // Any structure choice other than NoStructure hides the palette, and choosing NoStructure shows
  // it again.
  connect(&doc, &IslandDocument::structureChosen, this,
          [this](int k) { ShowIt(k == isd::NoStructure); });
  show();
}

void TDrawSelection::buildSwitches() {
  auto* clicks = new PanelClickFilter(this, [this](int tag) { Panel1Click(tag); });
  // The box goes to grid column panelColumn + 1 and its panel, if any, to panelColumn. For
  // example, switch 8 on right row 0 sits at (0, 3) with its panel at (0, 2).
  auto place = [&](int number, int row, int panelColumn) {
    const SwitchSpec& entry = kSwitches[static_cast<size_t>(number - 1)];
    auto* box = new QCheckBox(QString::fromLatin1(entry.caption()), content_);
    box->setObjectName(QString("CheckBox%1").arg(number));
    box->setProperty("Tag", entry.layer);
    grid_->addWidget(box, row, panelColumn + 1);
    // The tag is captured at build time and the new tick state is ignored, because CheckBox1Click
    // toggles the layer instead of reading the box.
    connect(box, &QCheckBox::toggled, this, [this, tag = entry.layer] { CheckBox1Click(tag); });
    CheckBoxes[static_cast<size_t>(number - 1)] = box;
    if (!entry.hasPanel) return;
    auto* panel = new QFrame(content_);
    panel->setObjectName(QString("Panel%1").arg(number));
    panel->setProperty("Tag", entry.layer);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAutoFillBackground(true);
    panel->setFixedSize(kPanelSize, kPanelSize);
    grid_->addWidget(panel, row, panelColumn, Qt::AlignCenter);
    panel->setCursor(Qt::PointingHandCursor);
    panel->installEventFilter(clicks);
    paintPanel(panel, QColor::fromRgb(entry.panelColour));
    Panels[static_cast<size_t>(number - 1)] = panel;
  };
  for (size_t row = 0; row < kLeftColumn.size(); ++row)
    place(kLeftColumn[row], static_cast<int>(row), kLeftPanelColumn);
  // Markers are negative, so only real switch numbers get a box here.
  for (size_t row = 0; row < kRightColumn.size(); ++row)
    if (kRightColumn[row] > 0) place(kRightColumn[row], static_cast<int>(row), kRightPanelColumn);
}

void TDrawSelection::buildFilters() {
  // Each filter row stands under its layer's switch.
  auto row = [this](int marker, std::initializer_list<QCheckBox*> boxes) {
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    for (QCheckBox* box : boxes) line->addWidget(box);
    line->addStretch(1);
    grid_->addLayout(line, rightRowOf(marker), kRightBoxColumn);
  };
  QWidget* c = content_;
  RiverType1Check = makeFilter(c, "RiverType1Check", "Riv", "River points", true);
  RiverType2Check = makeFilter(c, "RiverType2Check", "Bu", "Buuild blocker tiles", true);
  RiverType3Check = makeFilter(c, "RiverType3Check", "Pa", "Path blocker tiles", false);
  AIType1Check = makeFilter(c, "AIType1Check", "1", nullptr, true);
  AIType2Check = makeFilter(c, "AIType2Check", "2", nullptr, true);
  AIType3Check = makeFilter(c, "AIType3Check", "3", nullptr, true);
  AIType5Check = makeFilter(c, "AIType5Check", "5", nullptr, true);
  row(kRiverFilterRow, {RiverType1Check, RiverType2Check, RiverType3Check});
  row(kAIFilterRow, {AIType1Check, AIType2Check, AIType3Check, AIType5Check});
  // All three river boxes share RiverType1CheckChange and all four AI boxes share
  // AIType5CheckChange. Each of these handlers resends the whole filter set.
  for (QCheckBox* box : {RiverType1Check, RiverType2Check, RiverType3Check})
    connect(box, &QCheckBox::toggled, this, [this] { RiverType1CheckChange(); });
  for (QCheckBox* box : {AIType1Check, AIType2Check, AIType3Check, AIType5Check})
    connect(box, &QCheckBox::toggled, this, [this] { AIType5CheckChange(); });
}

QCheckBox* TDrawSelection::checkBox(int n) const {
  // n is 1-based; 0 or anything above kLayerCount gives nullptr.
  return n >= 1 && n <= isd::kLayerCount ? CheckBoxes[static_cast<size_t>(n - 1)] : nullptr;
}

QFrame* TDrawSelection::colourPanel(int n) const {
  return n >= 1 && n <= isd::kLastTableLayer + 1 ? Panels[static_cast<size_t>(n - 1)] : nullptr;
}

// Gives an invalid QColor when the number has no panel.
QColor TDrawSelection::panelColour(int n) const {
  const QFrame* panel = colourPanel(n);
  return panel ? panel->property("colour").value<QColor>() : QColor();
}

mapdraw::DrawFilters TDrawSelection::filters() const {
  mapdraw::DrawFilters f;
  f.aiType1 = AIType1Check->isChecked();
  f.aiType2 = AIType2Check->isChecked();
  f.aiType3 = AIType3Check->isChecked();
  f.aiType5 = AIType5Check->isChecked();
  f.riverPoints = RiverType1Check->isChecked();
  f.riverBuild = RiverType2Check->isChecked();
  f.riverPath = RiverType3Check->isChecked();
  return f;
}

void TDrawSelection::ShowIt(bool Vis) {
  setVisible(Vis);
}

void TDrawSelection::ClearCheckBoxes(int Sel) {
  layers_.showOnlyStructure(Sel);  // the layers tell the boxes to follow
}

void TDrawSelection::tickOnly(int Sel) {
  // DontReact makes CheckBox1Click ignore the toggled signal each setChecked sends; without it
  // every change would toggle a layer again. Each box is unticked and then Sel is reticked, so
  // only Sel stays ticked if it is in range.
  DontReact = true;
  for (int I = isd::BuildBlockerStructure; I <= isd::HeightMapStructure; ++I) {
    QCheckBox* box = checkBox(I);
    box->setChecked(false);
    if (I == Sel) box->setChecked(true);
  }
  DontReact = false;
}

void TDrawSelection::tickAsLayers() {
  DontReact = true;
  // Box layer + 1 follows layers_.item(layer).
  for (int layer = 0; layer < isd::kLayerCount; ++layer)
    checkBox(layer + 1)->setChecked(layers_.item(layer));
  DontReact = false;
}

void TDrawSelection::setLayerBoxChecked(int k, bool checked) {
  QCheckBox* box = checkBox(k);
  if (!box) return;
  // The blocker keeps toggled from firing at all, so the layer is not toggled. An out-of-range k
  // does nothing.
  const QSignalBlocker blocker(box);
  box->setChecked(checked);
}

void TDrawSelection::CheckBox1Click(int Tag) {
  // Any code that sets a box must do so under DontReact or a signal blocker, or the layer flips an
  // extra time.
  if (DontReact) return;
  // The switch toggles its layer rather than reading the box.
  layers_.toggle(Tag);
}

void TDrawSelection::RiverType1CheckChange() {
  // The second argument is whether the Rivers switch is ticked.
  layers_.setFilters(filters(), checkBox(isd::RiversStructure)->isChecked());
}

void TDrawSelection::AIType5CheckChange() {
  layers_.setFilters(filters(), checkBox(isd::AIPointsStructure)->isChecked());
}

void TDrawSelection::Panel1Click(int Tag) {
  // Tag is the layer, one below the panel's number. A chooser set with setColourChooser replaces
  // the dialog. A cancel or an invalid colour leaves both the panel and the layer as they were.
  QFrame* panel = colourPanel(Tag + 1);
  if (!panel) return;
  const QColor current = panelColour(Tag + 1);
  const std::optional<QColor> chosen = chooser_ ? chooser_(current) : showColourDialog(current);
  if (!chosen || !chosen->isValid()) return;
  setLayerColour(Tag, *chosen);
}

void TDrawSelection::setLayerColour(int Tag, const QColor& colour) {
  QFrame* panel = colourPanel(Tag + 1);
  // Ignores an invalid colour or a layer without a panel; this is how restoreState skips layers
  // that have no chosen colour.
  if (!panel || !colour.isValid()) return;
  paintPanel(panel, colour);
  // The "chosen" mark is what state() saves. The layer gets the colour without its alpha: opaque
  // red 0xFFFF0000 becomes 0x00FF0000.
  panel->setProperty("chosen", true);
  // The map shows the new colour at its next redraw.
  layers_.setDrawColor(Tag, colour.rgb() & 0x00FFFFFF);
}

TDrawSelection::State TDrawSelection::state() const {
  // Switches come from layers_.userItem. Colours come only from panels marked "chosen"; every
  // other slot stays a default, invalid QColor.
  State s;
  for (int layer = 0; layer < isd::kLayerCount; ++layer)
    s.switches[static_cast<size_t>(layer)] = layers_.userItem(layer);
  // Only chosen colours: a layer never given one keeps drawing in its own colour.
  for (int layer = 0; layer <= isd::kLastTableLayer; ++layer)
    if (colourPanel(layer + 1)->property("chosen").toBool())
      s.colours[static_cast<size_t>(layer)] = panelColour(layer + 1);
  s.filters = filters();
  return s;
}

void TDrawSelection::restoreState(const State& state) {
  // The boxes are ticked under DontReact and each layer is set directly, since the click handler
  // would toggle rather than set.
  DontReact = true;
  for (int layer = 0; layer < isd::kLayerCount; ++layer) {
    const bool on = state.switches[static_cast<size_t>(layer)];
    checkBox(layer + 1)->setChecked(on);
    layers_.setItem(layer, on);
  }
  DontReact = false;
  for (int layer = 0; layer <= isd::kLastTableLayer; ++layer)
    setLayerColour(layer, state.colours[static_cast<size_t>(layer)]);
  const mapdraw::DrawFilters& f = state.filters;
  const std::pair<QCheckBox*, bool> boxes[] = {
      {AIType1Check, f.aiType1},        {AIType2Check, f.aiType2},
      {AIType3Check, f.aiType3},        {AIType5Check, f.aiType5},
      {RiverType1Check, f.riverPoints}, {RiverType2Check, f.riverBuild},
      {RiverType3Check, f.riverPath}};
  // Signal blockers keep each filter box from calling setFilters; a single setFilters call with
  // true follows once all seven are set.
  for (const auto& [box, on] : boxes) {
    const QSignalBlocker blocker(box);
    box->setChecked(on);
  }
  layers_.setFilters(filters(), true);
}

std::optional<QColor> TDrawSelection::showColourDialog(const QColor& initial) {
  // The dialog keeps as many of the custom colours as it has places for.
  const int places = std::min<int>(QColorDialog::customCount(), kCustomColours.size());
  for (int i = 0; i < places; ++i) QColorDialog::setCustomColor(i, customColour(i));
  QColorDialog dialog(initial, this);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedColor();
}

const std::array<const char*, 20>& TDrawSelection::customColourEntries() {
  return kCustomColours;
}

QColor TDrawSelection::customColour(int i) {
  // An out-of-range i or unparsable hex gives an invalid QColor. The bytes are read low to high as
  // red, green and blue, so 0x0000FF gives red 255 and 0xFF0000 gives blue 255. This is the
  // reverse of kSwitches' panel colours, which QColor::fromRgb reads with red in the high byte.
  if (i < 0 || i >= static_cast<int>(kCustomColours.size())) return QColor();
  const QString entry = QString::fromLatin1(kCustomColours[static_cast<size_t>(i)]);
  bool ok = false;
  const uint value = entry.section('=', 1).toUInt(&ok, 16);
  if (!ok) return QColor();
  // Toolkit colour: red in the low byte, blue in the high byte.
  return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}
