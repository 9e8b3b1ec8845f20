// The nature brush's panel in "Dateneingabe" (shown while "NatureObjects" or "GrassObjects" is
// chosen): the brush switched on, paint or erase, the GUIDs it plants with their weights (chosen
// from the GUID list, or typed as numbers), the diameter, density and spacing, the variation
// and scale ranges, and the avoid-water and avoid-build-blockers switches. It edits a
// NatureBrushSettings and shows it again when it changes elsewhere (restored from the settings
// file).
#pragma once

#include <QWidget>
#include <vector>

#include "island/naturebrush.h"

class NatureBrushSettings;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace isd {
struct ReferenceLists;
}

class NatureBrushPanel : public QWidget {
  Q_OBJECT
 public:
  // The GUID chooser offers the entries of the GUID list ("number=name" lines).
  NatureBrushPanel(NatureBrushSettings& brush, const isd::ReferenceLists& refs,
                   QWidget* parent = nullptr);

  // Adds a GUID with weight 1 (or its weight raised by 1 when chosen already).
  void addGUID(int32_t guid);

 private:
  void buildControls(const isd::ReferenceLists& refs);
  void connectControls();
  // The settings into the controls, without echoing them back.
  void showSettings();
  // The GUID table into the settings.
  void takeGUIDs();
  void addChosenGUID();
  void removeSelectedGUID();
  QString guidName(int32_t guid) const;

  NatureBrushSettings& brush_;
  std::vector<std::pair<int32_t, QString>> guidList_;  // the GUID list's entries

  QPushButton* onButton_ = nullptr;
  QCheckBox* erase_ = nullptr;
  QCheckBox* eraseChosenOnly_ = nullptr;
  QTableWidget* guids_ = nullptr;
  QComboBox* choice_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* remove_ = nullptr;
  QSpinBox* diameter_ = nullptr;
  QDoubleSpinBox* density_ = nullptr;
  QDoubleSpinBox* spacing_ = nullptr;
  QSpinBox* variationMin_ = nullptr;
  QSpinBox* variationMax_ = nullptr;
  QDoubleSpinBox* scaleMin_ = nullptr;
  QDoubleSpinBox* scaleMax_ = nullptr;
  QCheckBox* avoidWater_ = nullptr;
  QCheckBox* avoidBlockers_ = nullptr;
  bool showing_ = false;  // showSettings runs: the controls' signals are not the user's
};
