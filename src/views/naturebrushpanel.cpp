/*
 * Mirrors a NatureBrushSettings object in both directions. The controls write into it through
 * their connections. Its changed signal makes showSettings refill every control with signals
 * blocked and showing_ set, so the refill does not feed back into the settings. The GUID table
 * holds read-only text and one weight spin box per row. An add, a removal or a weight edit each
 * builds a whole new GUID vector and passes it to setGUIDs. The chooser's entries come from the
 * reference GUID list, which buildControls parses once.
 */
#include "views/naturebrushpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "island/numbers.h"
#include "island/reference.h"
#include "views/naturebrushsettings.h"

namespace {

enum GuidColumn { kGuid, kName, kWeight };

// The GUID at the start of a chooser's text ("2000001 Eiche", or a number typed in).
std::optional<int32_t> leadingGUID(const QString& text) {
  // Takes the first space-separated word: "2000001 Eiche" gives "2000001". Text that parseInt32
  // rejects gives no value.
  const QString number = text.trimmed().section(' ', 0, 0);
  return isd::parseInt32(number.toStdString());
}

QDoubleSpinBox* fractionSpin(QWidget* parent, const char* name, double low, double high,
                             double step, int decimals) {
  auto* s = new QDoubleSpinBox(parent);
  s->setObjectName(name);
  s->setRange(low, high);
  s->setSingleStep(step);
  s->setDecimals(decimals);
  return s;
}

QSpinBox* wholeSpin(QWidget* parent, const char* name, int low, int high) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(name);
  s->setRange(low, high);
  return s;
}

}  // namespace

NatureBrushPanel::NatureBrushPanel(NatureBrushSettings& brush, const isd::ReferenceLists& refs,
                                   QWidget* parent)
    : QWidget(parent), brush_(brush) {
  setObjectName("NatureBrushPanel");
  buildControls(refs);
  showSettings();
  connectControls();
  connect(&brush_, &NatureBrushSettings::changed, this, &NatureBrushPanel::showSettings);
}

void NatureBrushPanel::buildControls(const isd::ReferenceLists& refs) {
  // The GUID list: "number=name" from its second line on.
  for (size_t i = 1; i < refs.GuidList.size(); ++i) {
    const QString line = QString::fromStdString(refs.GuidList[i]);
    const auto guid = isd::parseInt32(line.section('=', 0, 0).trimmed().toStdString());
    if (guid && line.contains('=')) guidList_.emplace_back(*guid, line.section('=', 1));
  }

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(3);

  auto* top = new QHBoxLayout;
  onButton_ = new QPushButton(tr("Nature brush"), this);
  onButton_->setObjectName("NatureBrushButton");
  onButton_->setCheckable(true);
  onButton_->setToolTip(tr("Drag in the zoom window to plant objects (Shift+drag erases)"));
  erase_ = new QCheckBox(tr("Erase"), this);
  erase_->setObjectName("NatureEraseCheck");
  erase_->setToolTip(tr("A drag removes objects (Shift+drag plants)"));
  eraseChosenOnly_ = new QCheckBox(tr("only these GUIDs"), this);
  eraseChosenOnly_->setObjectName("NatureEraseChosenCheck");
  eraseChosenOnly_->setToolTip(tr("Erasing removes only objects of the GUIDs below"));
  top->addWidget(onButton_);
  top->addWidget(erase_);
  top->addWidget(eraseChosenOnly_);
  top->addStretch(1);
  outer->addLayout(top);

  // Cells cannot be edited; weights change only through the spin boxes that showSettings places in
  // the third column.
  guids_ = new QTableWidget(0, 3, this);
  guids_->setObjectName("NatureGuidTable");
  guids_->setHorizontalHeaderLabels({tr("GUID"), tr("Name"), tr("Weight")});
  guids_->verticalHeader()->hide();
  guids_->setSelectionBehavior(QAbstractItemView::SelectRows);
  guids_->setSelectionMode(QAbstractItemView::SingleSelection);
  guids_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  guids_->setColumnWidth(kGuid, 70);
  guids_->setColumnWidth(kName, 140);
  guids_->horizontalHeader()->setStretchLastSection(true);
  guids_->verticalHeader()->setDefaultSectionSize(22);
  // The fixed height keeps the table small and scrolls longer lists.
  guids_->setFixedHeight(92);
  outer->addWidget(guids_);

  auto* chooser = new QHBoxLayout;
  choice_ = new QComboBox(this);
  choice_->setObjectName("NatureGuidChoice");
  choice_->setEditable(true);
  // NoInsert keeps typed text out of the list; addChosenGUID parses it instead.
  choice_->setInsertPolicy(QComboBox::NoInsert);
  for (const auto& [guid, name] : guidList_)
    choice_->addItem(QString("%1 %2").arg(guid).arg(name), guid);
  // Contains-matching finds an entry by any part of its number or name.
  choice_->completer()->setFilterMode(Qt::MatchContains);
  choice_->completer()->setCompletionMode(QCompleter::PopupCompletion);
  choice_->setToolTip(tr("A GUID of the GUID list, or its number"));
  add_ = new QPushButton(tr("Add"), this);
  add_->setObjectName("NatureGuidAdd");
  remove_ = new QPushButton(tr("Remove"), this);
  remove_->setObjectName("NatureGuidRemove");
  chooser->addWidget(choice_, 1);
  chooser->addWidget(add_);
  chooser->addWidget(remove_);
  outer->addLayout(chooser);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  diameter_ = wholeSpin(this, "NatureDiameterSpin", 1, NatureBrushSettings::kMostDiameter);
  diameter_->setToolTip(tr("Diameter of the brush in tiles"));
  density_ = fractionSpin(this, "NatureDensitySpin", 0, isd::kMostNatureDensity, 5, 1);
  density_->setToolTip(tr("Objects per 100 tiles, counting those already there"));
  spacing_ = fractionSpin(this, "NatureSpacingSpin", 0, 64, 0.25, 2);
  spacing_->setToolTip(tr("Least distance in tiles between two objects"));
  variationMin_ = wholeSpin(this, "NatureVariationMinSpin", 0, 255);
  variationMax_ = wholeSpin(this, "NatureVariationMaxSpin", 0, 255);
  scaleMin_ = fractionSpin(this, "NatureScaleMinSpin", 0.01, 100, 0.05, 2);
  scaleMax_ = fractionSpin(this, "NatureScaleMaxSpin", 0.01, 100, 0.05, 2);
  auto label = [this](const QString& text) { return new QLabel(text, this); };
  grid->addWidget(label(tr("Diameter")), 0, 0);
  grid->addWidget(diameter_, 0, 1);
  grid->addWidget(label(tr("Density")), 0, 2);
  grid->addWidget(density_, 0, 3);
  grid->addWidget(label(tr("Spacing")), 1, 0);
  grid->addWidget(spacing_, 1, 1);
  grid->addWidget(label(tr("Variation")), 2, 0);
  grid->addWidget(variationMin_, 2, 1);
  grid->addWidget(label(tr("to")), 2, 2);
  grid->addWidget(variationMax_, 2, 3);
  grid->addWidget(label(tr("Scale")), 3, 0);
  grid->addWidget(scaleMin_, 3, 1);
  grid->addWidget(label(tr("to")), 3, 2);
  grid->addWidget(scaleMax_, 3, 3);
  avoidWater_ = new QCheckBox(tr("Avoid water"), this);
  avoidWater_->setObjectName("NatureAvoidWaterCheck");
  avoidBlockers_ = new QCheckBox(tr("Avoid build blockers"), this);
  avoidBlockers_->setObjectName("NatureAvoidBlockersCheck");
  grid->addWidget(avoidWater_, 1, 2, 1, 2);
  outer->addLayout(grid);
  auto* switches = new QHBoxLayout;
  switches->addWidget(avoidBlockers_);
  switches->addStretch(1);
  outer->addLayout(switches);
}

void NatureBrushPanel::connectControls() {
  NatureBrushSettings& b = brush_;
  connect(onButton_, &QPushButton::toggled, &b, &NatureBrushSettings::setActive);
  connect(erase_, &QCheckBox::toggled, &b, &NatureBrushSettings::setErase);
  connect(eraseChosenOnly_, &QCheckBox::toggled, &b, &NatureBrushSettings::setEraseChosenOnly);
  connect(diameter_, &QSpinBox::valueChanged, &b, &NatureBrushSettings::setDiameter);
  connect(density_, &QDoubleSpinBox::valueChanged, &b, &NatureBrushSettings::setDensity);
  connect(spacing_, &QDoubleSpinBox::valueChanged, &b, &NatureBrushSettings::setSpacing);
  // A range's two ends: the other end follows one moved past it.
  auto variation = [this](bool lowMoved) {
    if (showing_) return;
    if (variationMin_->value() > variationMax_->value())
      (lowMoved ? variationMax_ : variationMin_)
          ->setValue((lowMoved ? variationMin_ : variationMax_)->value());
    brush_.setVariation(variationMin_->value(), variationMax_->value());
  };
  connect(variationMin_, &QSpinBox::valueChanged, this, [variation] { variation(true); });
  connect(variationMax_, &QSpinBox::valueChanged, this, [variation] { variation(false); });
  // Works like the variation range, with the scale's fractional values.
  auto scale = [this](bool lowMoved) {
    if (showing_) return;
    if (scaleMin_->value() > scaleMax_->value())
      (lowMoved ? scaleMax_ : scaleMin_)->setValue((lowMoved ? scaleMin_ : scaleMax_)->value());
    brush_.setScale(scaleMin_->value(), scaleMax_->value());
  };
  connect(scaleMin_, &QDoubleSpinBox::valueChanged, this, [scale] { scale(true); });
  connect(scaleMax_, &QDoubleSpinBox::valueChanged, this, [scale] { scale(false); });
  connect(avoidWater_, &QCheckBox::toggled, &b, &NatureBrushSettings::setAvoidWater);
  connect(avoidBlockers_, &QCheckBox::toggled, &b, &NatureBrushSettings::setAvoidBlockers);
  connect(add_, &QPushButton::clicked, this, &NatureBrushPanel::addChosenGUID);
  // Pressing Enter in the chooser adds the entry just as the Add button does.
  connect(choice_->lineEdit(), &QLineEdit::returnPressed, this, &NatureBrushPanel::addChosenGUID);
  connect(remove_, &QPushButton::clicked, this, &NatureBrushPanel::removeSelectedGUID);
}

// A linear search; a GUID that is not in the reference list gets an empty name.
QString NatureBrushPanel::guidName(int32_t guid) const {
  for (const auto& [g, name] : guidList_)
    if (g == guid) return name;
  return {};
}

void NatureBrushPanel::showSettings() {
  // showing_ makes the range lambdas and the weight spin boxes ignore changes made during the
  // refill.
  showing_ = true;
  // The blockers are released only when the function returns, after showing_ is cleared.
  const QSignalBlocker blockers[] = {
      QSignalBlocker(onButton_),        QSignalBlocker(erase_),
      QSignalBlocker(eraseChosenOnly_), QSignalBlocker(diameter_),
      QSignalBlocker(density_),         QSignalBlocker(spacing_),
      QSignalBlocker(variationMin_),    QSignalBlocker(variationMax_),
      QSignalBlocker(scaleMin_),        QSignalBlocker(scaleMax_),
      QSignalBlocker(avoidWater_),      QSignalBlocker(avoidBlockers_)};
  const isd::NatureBrushSettings& v = brush_.values();
  onButton_->setChecked(brush_.active());
  erase_->setChecked(brush_.erase());
  eraseChosenOnly_->setChecked(brush_.eraseChosenOnly());
  diameter_->setValue(brush_.diameter());
  density_->setValue(v.density);
  spacing_->setValue(v.spacing);
  variationMin_->setValue(v.variationMin);
  variationMax_->setValue(v.variationMax);
  scaleMin_->setValue(v.scaleMin);
  scaleMax_->setValue(v.scaleMax);
  avoidWater_->setChecked(v.avoidWater);
  avoidBlockers_->setChecked(v.avoidBlockers);

  // The GUID rows, each weight in a spin box of its own.
  const int selected = guids_->currentRow();
  guids_->setRowCount(static_cast<int>(v.guids.size()));
  for (int r = 0; r < guids_->rowCount(); ++r) {
    const isd::WeightedGUID& g = v.guids[static_cast<size_t>(r)];
    guids_->setItem(r, kGuid, new QTableWidgetItem(QString::number(g.guid)));
    guids_->setItem(r, kName, new QTableWidgetItem(guidName(g.guid)));
    auto* weight = qobject_cast<QDoubleSpinBox*>(guids_->cellWidget(r, kWeight));
    // Rows that already have a spin box keep it. Only rows added by setRowCount get a new one,
    // connected once.
    if (!weight) {
      weight = fractionSpin(guids_, "NatureGuidWeight", 0, 1000, 1, 1);
      // Any weight edit reads the whole table back through takeGUIDs rather than changing one
      // entry.
      connect(weight, &QDoubleSpinBox::valueChanged, this, [this] {
        if (!showing_) takeGUIDs();
      });
      guids_->setCellWidget(r, kWeight, weight);
    }
    // The spin box's own blocker keeps setting its value from starting takeGUIDs.
    const QSignalBlocker quiet(weight);
    weight->setValue(g.weight);
  }
  // The old row is reselected only if it still exists, for example not after the last row was
  // removed.
  if (selected >= 0 && selected < guids_->rowCount()) guids_->selectRow(selected);
  showing_ = false;
}

void NatureBrushPanel::takeGUIDs() {
  std::vector<isd::WeightedGUID> guids;
  for (int r = 0; r < guids_->rowCount(); ++r) {
    // GUIDs are read back from the table text. Rows whose text does not parse or that have no spin
    // box are dropped.
    const auto guid = isd::parseInt32(guids_->item(r, kGuid)->text().toStdString());
    const auto* weight = qobject_cast<QDoubleSpinBox*>(guids_->cellWidget(r, kWeight));
    if (guid && weight) guids.push_back({*guid, weight->value()});
  }
  brush_.setGUIDs(std::move(guids));
}

void NatureBrushPanel::addGUID(int32_t guid) {
  std::vector<isd::WeightedGUID> guids = brush_.values().guids;
  auto it = std::find_if(guids.begin(), guids.end(),
                         [guid](const isd::WeightedGUID& g) { return g.guid == guid; });
  // A GUID already present gains 1 in weight (2 becomes 3) instead of getting a second row. A new
  // GUID starts with weight 1.
  if (it != guids.end())
    it->weight += 1;
  else
    guids.push_back({guid, 1});
  brush_.setGUIDs(std::move(guids));
}

void NatureBrushPanel::addChosenGUID() {
  // The entry chosen from the list, or a number typed in.
  const int index = choice_->findText(choice_->currentText());
  const auto guid = index >= 0 ? std::optional<int32_t>(choice_->itemData(index).toInt())
                               : leadingGUID(choice_->currentText());
  // Text with no number in front adds nothing.
  if (guid) addGUID(*guid);
}

void NatureBrushPanel::removeSelectedGUID() {
  const int row = guids_->currentRow();
  std::vector<isd::WeightedGUID> guids = brush_.values().guids;
  // Nothing is removed when no row is selected or the row is past the end of the settings' list.
  if (row < 0 || row >= static_cast<int>(guids.size())) return;
  guids.erase(guids.begin() + row);
  brush_.setGUIDs(std::move(guids));
}
