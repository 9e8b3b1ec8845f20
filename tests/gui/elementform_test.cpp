/*
 * Tests the element data-entry window over one document, its session and the island made writable
 * from it. SetUp writes a help list with three structure blocks, each holding a type string,
 * column titles, names, hints and defaults. The tests then call the form in the order it needs:
 * SetVarList reads every block's type string, SetLists loads one structure's names, hints,
 * defaults and type label, and SetHeightmapForm shows a clicked element's values from the editor
 * list. The helpers find the form's controls by their object names.
 */
#include "views/elementform.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <memory>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/session.h"
#include "document_access.h"
#include "island/island.h"
#include "map_test_support.h"
#include "support/island_bytes.h"

namespace {

class ElementFormTest : public ::testing::Test {
 protected:
  // The form is made before the help list is written, so each test calls SetVarList itself to read
  // the list.
  void SetUp() override {
    form = std::make_unique<TElementForm>(doc, session);
    // Blocks 10 (AI points, with names) and 13 (six columns, no names), and 14 with a type
    // string of two characters; the other structures have no block.
    island.refs.HelpList = {"Editor help",
                            "<10> AIPoints",
                            "AI points",
                            "<vars>",
                            "003",
                            "Type",
                            "Pos x",
                            "Pos y",
                            "<strings>",
                            "1: im Inselinneren",
                            "2: Flaechendeckend",
                            "<hints>",
                            "hint a",
                            "hint b",
                            "<defaults>",
                            "1",
                            "</10>",
                            "<13> SimpleObjects",
                            "<vars>",
                            "011222",
                            "ID",
                            "x",
                            "y",
                            "z",
                            "Rot",
                            "Scale",
                            "<strings>",
                            "<hints>",
                            "<defaults>",
                            "</13>",
                            "<14> NatureObjects",
                            "<vars>",
                            "2",
                            "x",
                            "<strings>",
                            "<hints>",
                            "<defaults>",
                            "</14>"};
  }

  // Chooses the structure and fills the editor list.
  void editorList(int structure, const std::vector<std::string>& titles,
                  const std::vector<std::vector<std::string>>& rows) {
    doc.chooseStructure(structure);
    maptest::setEditorList(island, titles, rows);
  }

  // Returns null when the form has no child of that type and name; nothing here checks it.
  template <typename T>
  T* child(const char* name) const {
    return form->findChild<T*>(name);
  }
  // Tries a line edit first and falls back to a label of that name.
  QString text(const char* name) const {
    if (auto* e = child<QLineEdit>(name)) return e->text();
    return child<QLabel>(name)->text();
  }
  QTableWidget* grid() const { return child<QTableWidget>("ParameterGrid"); }
  // A cell without an item reads as an empty string, the same as an item with empty text.
  QString cell(int row, int col) const {
    auto* item = grid()->item(row, col);
    return item ? item->text() : QString();
  }

  // Members are built in declaration order: the document first, then the session and the writable
  // island that refer to it; the form comes last, in SetUp.
  IslandDocument doc;

  EditingSession session{doc};
  isd::Island& island = maptest::writable(doc);
  std::unique_ptr<TElementForm> form;
};

// The name list holds five entries before any SetLists call, and the window has a fixed size of
// 320 by 401.
TEST_F(ElementFormTest, ControlsCarryTheirCaptions) {
  EXPECT_EQ(form->windowTitle(), "Dateneingabe");
  // The window writes back now, and its label says how.
  EXPECT_EQ(text("IndexLabel5"), "(Enter schreibt die Werte in die Tabelle)");
  EXPECT_EQ(text("IndexLabel1"), "Parameter       Wert:");
  EXPECT_EQ(text("IndexLabel2"), "Position X");
  EXPECT_EQ(text("IndexLabel3"), "Position Y");
  EXPECT_EQ(text("IndexLabel"), "Index/Name");
  EXPECT_EQ(text("IndexLabel4"), "Neu:");
  EXPECT_EQ(text("TypeLabel"), "type");
  EXPECT_EQ(grid()->columnCount(), 3);
  EXPECT_EQ(grid()->horizontalHeaderItem(2)->text(), "Current/defaults");
  EXPECT_EQ(child<QListWidget>("NameList")->count(), 5);
  EXPECT_EQ(form->size(), QSize(320, 401));
}

// Structures 1 and 20 have no block in this help list, so their type strings are empty.
TEST_F(ElementFormTest, SetVarListReadsTheTypeStringOfEveryBlock) {
  form->SetVarList();
  EXPECT_EQ(form->varList(10), "003");
  EXPECT_EQ(form->varList(13), "011222");
  EXPECT_EQ(form->varList(14), "2");
  EXPECT_EQ(form->varList(1), "");  // no block
  EXPECT_EQ(form->varList(20), "");
}

// Over the repository's help list, every structure from 1 to 20 has a non-empty type string, equal
// to the one its help block holds.
TEST_F(ElementFormTest, SetVarListOverTheRepositoryHelpFillsAllTwentyStructures) {
  isdtest::loadRepositoryReferenceLists(island);
  form->SetVarList();
  for (int k = 1; k <= 20; ++k) {
    const isd::EditorHelpBlock block = island.refs.helpBlock(k);
    EXPECT_EQ(form->varList(k), block.types) << k;
    EXPECT_FALSE(form->varList(k).empty()) << k;
  }
}

// SetLists hides a shown window. Block 10's two "<strings>" lines become the names; block 13 has
// none, so the list is emptied and hidden; structure 5 has no block and the type label goes back
// to "type".
TEST_F(ElementFormTest, SetListsLoadsNamesHintsDefaultsAndType) {
  form->SetVarList();
  form->show();
  form->SetLists(10);
  EXPECT_FALSE(form->isVisible());
  auto* names = child<QListWidget>("NameList");
  ASSERT_EQ(names->count(), 2);
  EXPECT_EQ(names->item(1)->text(), "2: Flaechendeckend");
  EXPECT_FALSE(names->isHidden());
  EXPECT_EQ(form->hints(), QStringList({"hint a", "hint b"}));
  EXPECT_EQ(form->defaults(), QStringList({"1"}));
  EXPECT_EQ(text("TypeLabel"), "int");

  form->SetLists(13);
  EXPECT_EQ(names->count(), 0);
  EXPECT_TRUE(names->isHidden());
  EXPECT_TRUE(form->hints().isEmpty());
  EXPECT_EQ(text("TypeLabel"), "int");
  form->SetLists(14);
  EXPECT_EQ(text("TypeLabel"), "single");
  form->SetLists(5);  // no block, no type string
  EXPECT_EQ(text("TypeLabel"), "type");
}

// The first three columns fill the index and position edits; the rest become grid rows. With the
// six-character type string "011222", 6 - 3 = 3 rows: z, Rot and Scale, their values in column 1
// and column 2 left empty. Line -1 clears the edits and values, keeps the titles, and writes the
// click position into the labels with the island's decimal separator.
TEST_F(ElementFormTest, AClickedElementShowsItsValuesUnderTheColumnTitles) {
  form->SetVarList();
  editorList(13, {"ID", "x", "y", "z", "Rot", "Scale"},
             {{"12", "8192", "4096", "0", "90", "1.5"}, {"13", "1", "2", "3", "4", "5"}});
  form->SetLists(13);
  form->SetHeightmapForm(1, 2.0f, 1.0f);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->gridLine(), 1);
  EXPECT_EQ(text("IndexEdit"), "12");
  EXPECT_EQ(text("PosXEdit"), "8192");
  EXPECT_EQ(text("PosYEdit"), "4096");
  EXPECT_EQ(text("PosXLabel"), "");
  ASSERT_EQ(grid()->rowCount(), 3);
  EXPECT_EQ(cell(0, 0), "z");
  EXPECT_EQ(cell(2, 0), "Scale");
  EXPECT_EQ(cell(0, 1), "0");
  EXPECT_EQ(cell(2, 1), "1.5");
  EXPECT_EQ(cell(0, 2), "");

  // A click beside every element: only the position, with 16 decimals.
  form->SetHeightmapForm(-1, 12.5f, 3.25f);
  EXPECT_EQ(form->gridLine(), -1);
  EXPECT_EQ(text("IndexEdit"), "");
  EXPECT_EQ(text("PosXEdit"), "");
  const QString sep(QChar(island.decimalSeparator()));
  EXPECT_EQ(text("PosXLabel"), "12" + sep + "5000000000000000");
  EXPECT_EQ(text("PosYLabel"), "3" + sep + "2500000000000000");
  EXPECT_EQ(cell(0, 0), "z");
  EXPECT_EQ(cell(0, 1), "");
}

// Type strings of three characters or fewer give no grid rows, yet the edits still fill from the
// row's columns. For structure 14 the only column is read as the index, so the x edit stays empty;
// structure 5 has no type string but still shows column 1 as x.
TEST_F(ElementFormTest, ShortOrMissingTypeStringsLeaveTheGridEmpty) {
  form->SetVarList();
  editorList(10, {"Type", "x", "y"}, {{"1", "5", "6"}});
  form->SetLists(10);
  form->SetHeightmapForm(1, 0, 0);
  EXPECT_EQ(grid()->rowCount(), 0);  // exactly three characters: header only
  EXPECT_EQ(text("IndexEdit"), "1");
  editorList(14, {"x"}, {{"5"}});
  form->SetLists(14);
  form->SetHeightmapForm(1, 0, 0);  // two characters
  EXPECT_EQ(grid()->rowCount(), 0);
  EXPECT_EQ(text("PosXEdit"), "");
  editorList(5, {"a", "b", "c"}, {{"1", "2", "3"}});
  form->SetLists(5);
  form->SetHeightmapForm(1, 0, 0);  // no type string at all
  EXPECT_EQ(grid()->rowCount(), 0);
  EXPECT_EQ(text("PosXEdit"), "2");
}

}  // namespace
