// The main window "Strukturen": the notebook of section tables, the status table, the log,
// the summary and texture panels, the structure choice and the new-island template.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/dialogs.h"
#include "app/filecommands.h"
#include "island/island.h"

class EditActions;
class EditingSession;
class IslandDocument;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class SectionTableModel;
class StatusTableModel;

// A panel (framed label) that reports clicks: the file-name, climate and texture panels.
class ClickPanel;
class PageButtons;

// The main window shows the document's island (tables, status, log, panels) and runs its
// commands through the document; it calls no other window.
class TForm1 : public QWidget {
  Q_OBJECT
 public:
  // FormCreate: the folders, the decimal separator and the support files. When
  // "EditorHelp.txt" is missing it shows the message and startupFailed() is true. The
  // support files are searched in supportFolders, by default the working folder, the
  // program's folder and the installed data folder.
  TForm1(IslandDocument& doc, EditingSession& session, const QString& programFolder,
         MainDialogs dialogs = MainDialogs::standard(), QStringList supportFolders = {},
         QWidget* parent = nullptr);
  ~TForm1() override;

  bool startupFailed() const { return startupFailed_; }
  // The file commands the buttons, menus, shortcuts and dropped files run.
  FileCommands& commands() const { return *commands_; }
  // What the user is looking at, which the windows the menus make share.
  EditingSession& session() const { return session_; }
  // Save, Save As, Undo, Redo and the tables' element commands.
  EditActions& editActions() const { return *editActions_; }

  // Appends one line to the log.
  void log(const QString& line);
  // "Insel laden" with a chosen file (the dialog's result, or the command line).
  void loadIslandFile(const QString& path);
  // The template start with a chosen picture (the dialog's result, or a dropped file).
  void startTemplateFrom(const QString& picture);

  // Handlers, public so that the program and its tests can run them as a click would.
  void LoadButtonClick();
  void WriteButtonClick();
  void BitmapButtonClick();
  void KlimaPanelClick();
  void HeightHistoButtonClick();
  void XHairButtonClick();
  void Button1Click();
  void NamePanelClick();
  void TexPanelClick(int panel);
  // Mouse release over a section table (0..21) or the editor list (-1) at a cell. A right click
  // on a section table exports it (the first item of the table's context menu, which the
  // mouse opens).
  void GridMouseUp(int grid, Qt::MouseButton button, int dataRow, int column);
  // The context menu a right click on a section table opens: "Tabelle abspeichern..." first,
  // then the element commands.
  QMenu* tableMenu() const { return tableMenu_; }
  // The structure choice: the same as clicking item I.
  void chooseStructure(int I);
  void DrawGroupClick(int I);
  void ClearPanels();
  void FillIslandInfo();

  // --- Elements of the table with the keyboard focus (or the current page's table): a new
  // element beside the current row's element (after it; after the last one below the data),
  // a copy of the current element after it, the current element removed. Each is one undo step.
  void insertElement();
  void duplicateElement();
  void deleteElement();
  // --- The current row's point of a line or polygon (Insert and Delete): a point inserted after
  // it halfway to the next, the point removed; on a row that is no point, the element's
  // commands above.
  void insertAtCurrentRow();
  void deleteAtCurrentRow();

  // --- What the menus and the settings reach
  QTabWidget* notebook() const { return Notebook1; }
  PageButtons* pageButtons() const { return pageButtons_; }
  // Shows the page "Editor" (the structure choice and the editor list).
  void showEditorPage();
  // The window's size at a first start, and the smallest it can be made (with its bars).
  static constexpr QSize kDefaultSize{1180, 780};
  static constexpr QSize kSmallestSize{560, 420};
  // The view of table `grid` (-1..21).
  QTableView* gridView(int grid) const;
  // The group "Neue Insel erstellen", where a dropped picture starts a template.
  QWidget* templateGroup() const;
  // The export choice "save grids as csv" / "as xml".
  void setExportAsXml(bool xml);

 signals:
  // A message for the status bar (a refused edit, a missing current row).
  void statusMessage(const QString& text);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool FormCreate(const QString& programFolder, const QStringList& supportFolders);
  void followDocument();
  // The tables' context menu.
  void buildTableMenu();
  // The table the element commands act on: the one with the keyboard focus, else the one on
  // the current page (-2 for none), and its current row (0 for none).
  int elementTable() const;
  int currentRow(int grid) const;
  // The table and current row an element command acts on; row 0 (and `noRowMessage` in the
  // status bar) when the table has no current row.
  std::pair<int, int> chosenElement(const QString& noRowMessage);
  // Fills "Dateneingabe" with a clicked row of the editor list or of the chosen structure's
  // table (through the session).
  void showInDataEntry(int grid, int dataRow);
  // Makes row `row` of table `grid` the current one and shows it.
  void goToRow(int grid, int row);
  // The context menu of a section table at a data row (0 for none) and column.
  void showTableMenu(int grid, int dataRow, int column, const QPoint& globalPos);
  // The structure choice as the document announces it: the radio buttons, the editor list's
  // visibility and the texture switch.
  void structureChosen(int k);
  void buildWindow();
  void nameControls();
  // The page inside a scroll area, for pages of fixed controls in a small window.
  static QWidget* scrollable(QWidget* page);
  QWidget* buildIslandPage();
  QWidget* buildSummaryGroup();
  QWidget* buildTextureGroup();
  QWidget* buildHeightGroup();
  QWidget* buildTemplateGroup();
  QWidget* buildTablePage(int grid);
  QWidget* buildHidPage();
  QWidget* buildEditorPage();
  QWidget* buildStatusPage();
  QTableView* makeGridView(int grid);

  void locateRow(int grid, int dataRow);
  // Row `dataRow` of table `grid` on its page, current and located on the map.
  void showRow(int grid, int dataRow);
  void showNewIslandName();
  // The values of the group "Neue Insel erstellen" for a template start.
  FileCommands::TemplateValues templateValues() const;
  void setStructureChoiceEnabled(bool enabled);
  void setBusy(bool busy);
  // Runs f; a conversion error or any other exception is shown in a message box.
  bool guarded(const QString& title, const std::function<void()>& f);
  SectionTableModel* gridModel(int grid) const;
  void clearSummaryPanels();

  IslandDocument& doc_;
  EditingSession& session_;
  MainDialogs dialogs_;
  bool startupFailed_ = false;

  // Controls, named by role.
  QPushButton* LoadButton = nullptr;
  ClickPanel* NamePanel = nullptr;
  QLabel* pfileSize = nullptr;
  QTabWidget* Notebook1 = nullptr;
  PageButtons* pageButtons_ = nullptr;
  QWidget* editorPage_ = nullptr;
  std::vector<std::pair<QString, QLabel*>> panels_;  // every named panel: name, panel
  QLabel* WarnLabel = nullptr;
  QPushButton* XHairButton = nullptr;
  QPushButton* WriteButton = nullptr;
  QRadioButton* CsvRadio = nullptr;
  QRadioButton* XmlRadio = nullptr;
  std::array<QLabel*, 6> texHeaderPanels_{};
  std::array<ClickPanel*, isd::TextureUsage::kPanels> TexPanels{};
  QCheckBox* ShowTexCheck = nullptr;
  QSpinBox* OpacitySpin = nullptr;
  QSpinBox* IslandSizeSpin = nullptr;
  ClickPanel* KlimaPanel = nullptr;
  QSpinBox* DifficultySpin = nullptr;
  QPushButton* BitmapButton = nullptr;
  ClickPanel* BitmapPanel = nullptr;
  QPushButton* HeightHistoButton = nullptr;
  QGroupBox* TemplateGroup = nullptr;
  QGroupBox* DrawGroup = nullptr;
  QButtonGroup* DrawButtons = nullptr;
  QGroupBox* TempGroup = nullptr;
  QTableView* TempGridView = nullptr;
  QLabel* IsoLabel = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QTableView* ZustandGrid = nullptr;

  std::array<QTableView*, isd::kLastGrid + 2> views_{};          // index grid + 1
  std::array<SectionTableModel*, isd::kLastGrid + 2> models_{};  // index grid + 1
  StatusTableModel* statusModel_ = nullptr;
  FileCommands* commands_ = nullptr;
  std::unique_ptr<EditActions> editActions_;
  QMenu* tableMenu_ = nullptr;
  QAction* exportAction_ = nullptr;
  int menuGrid_ = -2;  // the table the context menu was opened on
};
