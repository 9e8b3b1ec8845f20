// The data-entry window "Dateneingabe": the values of the element clicked in the zoom window,
// in the editor list or in the chosen structure's table, each under its column title, with the
// editor help's names for the structure (the current value highlighted; a click on a name puts
// it into the field "Index/Name"). Enter in one of its fields writes the values changed in the
// window back to the element's row, as one edit; with no element shown it adds a new element
// from the fields at their position (or at the place clicked in the zoom window).
#pragma once

#include <QStringList>
#include <QWidget>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "island/structures.h"

namespace isd {
struct Island;
}

class BrushSettings;
class EditingSession;
class NatureBrushSettings;
class IslandDocument;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;

class TElementForm : public QWidget {
  Q_OBJECT
 public:
  // Reads the column types from the editor help (the support files are loaded before the
  // windows are made) and follows the document's structure choice and the zoom window's clicks.
  TElementForm(IslandDocument& doc, EditingSession& session, QWidget* parent = nullptr);

  // Reads the column type string of every structure (1..20) from the editor help.
  void SetVarList();
  // Loads the names, hints, defaults and value type of structure K; hides the window.
  void SetLists(int K);
  // Shows row I of the editor list, or the clicked position (SX, SY) when I is -1.
  void SetHeightmapForm(int I, float SX, float SY);
  void SetGrid(int I, float SX, float SY);
  void ClearComponents();
  // Writes the values typed into the window back into row GridLine of the editor list (and so
  // into the section table of the structure), as one edit. Each changed value is checked first
  // against its column's character in the structure's type string ("0" int, "1" int64, "2"
  // single, others text). False when refused (the reason goes to the document's editRefused)
  // or when there is no row to write to.
  bool writeBack();
  // Adds a new element of the chosen structure from the fields: at Position X and Y as typed
  // (in the unit of the structure's table), else at the position clicked in the zoom window.
  // False when refused; without a structure of elements or a position the status bar says what
  // to choose or type.
  bool addFromFields();
  // The brush controls ("SprayButton", "Size", "Height" and the path-blocker value) set this
  // brush; they show while a raster (structures 18 to 20) is chosen.
  void attachBrush(BrushSettings& brush);
  // The nature brush's panel (views/naturebrushpanel.h) sets this brush; it shows below the
  // values while "NatureObjects" or "GrassObjects" is chosen, and the window with it.
  void attachNatureBrush(NatureBrushSettings& brush);

  // The column type string of structure k (1..20), as SetVarList read it.
  const std::string& varList(int k) const;
  int gridLine() const { return GridLine; }
  const QStringList& hints() const { return Hints; }
  const QStringList& defaults() const { return Defaults; }

 private:
  void buildControls();
  // The values the window shows, column by column of the editor list (0 index/name, 1 x, 2 y,
  // 3.. the parameters).
  std::vector<std::pair<int, QString>> shownValues() const;
  // Why `text` does not suit column `col` by the type string, empty when it does.
  QString typeMismatch(int col, const QString& text) const;
  // Shows row GridLine again after an edit or an undo (or nothing when that row has gone).
  void showEditedRow();
  // Highlights the name that the field "Index/Name" holds (none when it holds no listed name).
  void highlightName();
  const isd::Island& island() const;

  IslandDocument& doc_;
  EditingSession& session_;

  QLabel* IndexLabel1 = nullptr;
  QLabel* TypeLabel = nullptr;
  QLabel* IndexLabel4 = nullptr;
  QLabel* IndexLabel = nullptr;
  QLineEdit* IndexEdit = nullptr;
  QListWidget* NameList = nullptr;
  QLabel* IndexLabel2 = nullptr;
  QLineEdit* PosXEdit = nullptr;
  QLabel* PosXLabel = nullptr;
  QLabel* IndexLabel3 = nullptr;
  QLineEdit* PosYEdit = nullptr;
  QLabel* PosYLabel = nullptr;
  QTableWidget* ParameterGrid = nullptr;
  QLabel* IndexLabel5 = nullptr;
  QPushButton* SprayButton = nullptr;
  QSpinBox* HeightSpin = nullptr;
  QSpinBox* HeightSpin1 = nullptr;
  QLabel* Label27 = nullptr;
  QLabel* Label28 = nullptr;
  QLabel* PathValueLabel = nullptr;
  QSpinBox* PathValueSpin = nullptr;

  int GridLine = -1;
  QStringList Hints;
  QStringList Defaults;
  std::array<std::string, isd::kStructureCount> VarList;  // entries 1..20
};
