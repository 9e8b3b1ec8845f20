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

// The answer to the question about unsaved changes.
enum class UnsavedChoice { Save, Discard, Cancel };

// The dialogs the main window opens. Tests replace them; the defaults are Qt's.
struct MainDialogs {
  // Returns the chosen path or an empty text when cancelled.
  std::function<QString(QWidget*, const QString& dir, const QString& filter)> openFile;
  std::function<QString(QWidget*, const QString& dir, const QString& filter,
                        const QString& fileName)>
      saveFile;
  // A yes/no question; true for yes.
  std::function<bool(QWidget*, const QString& title, const QString& question)> confirm;
  // A message the user only acknowledges.
  std::function<void(QWidget*, const QString& title, const QString& text)> message;
  // A folder (for writing several files); empty when cancelled.
  std::function<QString(QWidget*, const QString& dir)> chooseFolder;
  // Unsaved changes are about to be lost: save them, discard them or cancel.
  std::function<UnsavedChoice(QWidget*, const QString& title, const QString& question)> askToSave;

  static MainDialogs standard();
};

// A panel (framed label) that reports clicks: the file-name, climate and texture panels.
class ClickPanel;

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

  // Appends one line to the log.
  void log(const QString& line);
  // The state of the tick box "Show texture alphas".
  bool showTextureAlphas() const;

  // "Insel laden" with a chosen file (the dialog's result, or the command line).
  void loadIslandFile(const QString& path);
  bool loading() const;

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
  // A right click's export of table `grid` (0..21), as the menu runs it too.
  void exportTable(int grid);
  // Every section table and the status table into a chosen folder, in the export choice's
  // format, as `isdtool export` names them.
  void ExportAllClick();
  // The template start with a chosen picture (the dialog's result, or a dropped file).
  void startTemplateFrom(const QString& picture);

  // --- Saving the edited island
  // "Save": the island back to its file (for a new island, as "Save As" does). True when it
  // was written.
  bool SaveClick();
  // "Save As": the island to a chosen file, which is its file from then on.
  bool SaveAsClick();
  // Before the island is replaced or the program ends: when the island has unsaved changes,
  // asks whether to save them. True when the caller may go on (saved, or discarded).
  bool maybeSaveChanges();
  // --- Elements of the table with the keyboard focus (or the current page's table): a new
  // element before the current row's element (after the last one below the data), a copy of
  // the current element after it, the current element removed. Each is one undo step.
  void insertElement();
  void duplicateElement();
  void deleteElement();
  // Save, Save As, Undo, Redo and the tables' element commands.
  EditActions& editActions() const { return *editActions_; }

  // State the tests look at.
  const QString& LPath() const { return LPath_; }
  const QString& SPath() const { return SPath_; }
  void setLPath(const QString& p) { LPath_ = p; }
  void setSPath(const QString& p) { SPath_ = p; }
  void setExportAsXml(bool xml);
  bool exportAsXml() const;
  QString namePanelText() const;
  // The group "Neue Insel erstellen", where a dropped picture starts a template.
  QWidget* templateGroup() const;
  QPlainTextEdit* memo() const { return Memo1; }
  QTableView* gridView(int grid) const;
  SectionTableModel* gridModel(int grid) const;
  QTableView* statusView() const { return ZustandGrid; }
  StatusTableModel* statusModel() const { return statusModel_; }
  QTabWidget* notebook() const { return Notebook1; }
  QString panelText(const QString& name) const;
  bool warningVisible() const;
  bool crosshairButtonVisible() const;
  bool structureChoiceEnabled() const;
  int checkedStructure() const;
  bool editorListVisible() const;
  bool isometricLabelVisible() const;
  QString climatePanelText() const;
  QSpinBox* islandSizeSpin() const { return IslandSizeSpin; }
  QSpinBox* difficultySpin() const { return DifficultySpin; }
  QCheckBox* showTexCheck() const { return ShowTexCheck; }
  QPushButton* loadButton() const { return LoadButton; }
  QPushButton* writeButton() const { return WriteButton; }
  QPushButton* bitmapButton() const { return BitmapButton; }

 signals:
  // A file was written: the command's title ("Test Insel schreiben", "Tabelle abspeichern",
  // ...) and the path.
  void fileSaved(const QString& title, const QString& path);
  // A message for the status bar (a refused edit, a failed save).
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
  // The table and current row an element command acts on; row 0 (said in the status bar) when
  // the table has no current row.
  std::pair<int, int> chosenElement(const QString& doing);
  // Makes row `row` of table `grid` the current one and shows it.
  void goToRow(int grid, int row);
  // The context menu of a section table at a data row (0 for none) and column.
  void showTableMenu(int grid, int dataRow, int column, const QPoint& globalPos);
  // The structure choice as the document announces it: the radio buttons, the editor list's
  // visibility and the texture switch.
  void structureChosen(int k);
  void buildWindow();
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
  // After a load: a file without the island's section tags, or one that ends inside a section,
  // is named in the log and in a message, since writing it will not give back the original.
  void warnIfNotIntact();
  void showNewIslandName();
  void setStructureChoiceEnabled(bool enabled);
  void setBusy(bool busy);
  // Runs f; a conversion error or any other exception is shown in a message box.
  bool guarded(const QString& title, const std::function<void()>& f);
  // Saves through the one atomic save; a failure is shown in a message titled `title`.
  bool saveBytes(const QString& title, const QString& path, std::string_view bytes);
  // Saves the island under `path` (Save and Save As).
  bool saveIslandTo(const QString& title, const QString& path);
  // The folder and name the "Save As" dialog offers.
  QString suggestedSaveName() const;
  void clearSummaryPanels();

  IslandDocument& doc_;
  EditingSession& session_;
  MainDialogs dialogs_;
  QString LPath_;
  QString SPath_;
  QString saveFilter_;  // what the save dialog's file-type filter was last set to
  bool startupFailed_ = false;

  // Controls, named by role.
  QPushButton* LoadButton = nullptr;
  ClickPanel* NamePanel = nullptr;
  QLabel* pfileSize = nullptr;
  QTabWidget* Notebook1 = nullptr;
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
  std::unique_ptr<EditActions> editActions_;
  QMenu* tableMenu_ = nullptr;
  QAction* exportAction_ = nullptr;
  int menuGrid_ = -2;  // the table the context menu was opened on
};
