// The layer palette: switches, colour panels, filters and the structure choice's calls.
#include "views/drawselection.h"
#include "document_access.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include "map_test_support.h"
#include "views/displayform.h"
#include "views/layeredimage.h"
#include "views/maplayers.h"

using maptest::addRow;
using maptest::px;

namespace {

// The value an info-layer pixel reads where nothing is drawn, as the tests below rely on.
constexpr uint32_t kWhite = 0xFFFFFFFF;

// A 16-tile island on a 384-pixel map (24 pixels a tile) with the palette beside it.
struct Palette {
  // Member order matters: session and isl are initialized from doc, so doc must be built first.
  IslandDocument doc;
  EditingSession session{doc};
  isd::Island* isl = &maptest::writable(doc);
  MapLayers layers;
  std::unique_ptr<TDisplayForm> map;
  std::unique_ptr<TDrawSelection> palette;

  // The island is made square before the map and palette are built, so both see the 16-tile
  // island; DrawGrids then draws the initial layers.
  Palette() {
    maptest::makeSquare(*isl, 16);
    map = std::make_unique<TDisplayForm>(doc, session, layers);
    palette = std::make_unique<TDrawSelection>(doc, layers);
    map->SetSpin();
    map->DrawGrids();
  }
  // Every pixel check reads the info layer, where the palette's layers draw.
  QImage& info() { return map->image()->layer(TDisplayForm::kInfoLayer); }
  QCheckBox* box(const char* name) { return palette->findChild<QCheckBox*>(name); }
  uint32_t at(int x, int y) { return px(info(), x, y); }
};

TEST(DrawSelection, SwitchesPanelsAndFiltersAsDesigned) {
  Palette p;
  const char* captions[] = {
      "BuildBlocker",   "DesertShapes",  "Surflines",     "CoastBuildinglines",
      "Lakes",          "Sandbanks",     "Fogbanks",      "NativeObjects",
      "Rivers",         "AIPoints",      "Constructions", "Streets",
      "SimpleObjects",  "HandleObjects", "NatureObjects", "GrassObjects",
      "TerrainSplines", "Pathblocker A", "Pathblocker B", "Heightmap"};
  // Only 17 panel colours: switches 18 to 20 have no colour panel, as checked below.
  const QRgb panels[] = {0xFF00FF, 0xFF0000, 0x008080, 0x000080, 0x00FFFF, 0x008080,
                         0xFFFFFF, 0x008080, 0x0000FF, 0xFF0000, 0x808000, 0x000000,
                         0x808080, 0x800080, 0x008000, 0x00FF00, 0x00FF00};
  // Switch n carries Tag n-1, the zero-based layer index that the palette's calls use.
  for (int n = 1; n <= 20; ++n) {
    QCheckBox* box = p.palette->findChild<QCheckBox*>(QString("CheckBox%1").arg(n));
    ASSERT_NE(box, nullptr) << n;
    EXPECT_EQ(box->text(), captions[n - 1]);
    EXPECT_EQ(box->property("Tag").toInt(), n - 1);
    EXPECT_FALSE(box->isChecked());
    QFrame* panel = p.palette->findChild<QFrame*>(QString("Panel%1").arg(n));
    EXPECT_EQ(panel != nullptr, n <= 17) << n;
    if (panel) {
      EXPECT_EQ(panel->property("Tag").toInt(), n - 1);
      EXPECT_EQ(p.palette->panelColour(n).rgb() & 0xFFFFFF, panels[n - 1]) << n;
    }
  }
  struct Filter {
    const char* name;
    const char* caption;
    const char* hint;
    bool checked;
  } filters[] = {{"RiverType1Check", "Riv", "River points", true},
                 {"RiverType2Check", "Bu", "Buuild blocker tiles", true},
                 {"RiverType3Check", "Pa", "Path blocker tiles", false},
                 {"AIType1Check", "1", "", true},
                 {"AIType2Check", "2", "", true},
                 {"AIType3Check", "3", "", true},
                 {"AIType5Check", "5", "", true}};
  for (const Filter& f : filters) {
    QCheckBox* box = p.box(f.name);
    ASSERT_NE(box, nullptr) << f.name;
    EXPECT_EQ(box->text(), f.caption);
    EXPECT_EQ(box->toolTip(), f.hint);
    EXPECT_EQ(box->isChecked(), f.checked) << f.name;
  }
  // There is no filter box for AI type 4.
  EXPECT_EQ(p.palette->findChild<QCheckBox*>("AIType4Check"), nullptr);
  EXPECT_EQ(p.palette->windowTitle(), "Draw Elements");
  // The palette window has no close button.
  EXPECT_FALSE(p.palette->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(DrawSelection, LabelsFitAtTheSystemFontAndASmallerWindowScrolls) {
  Palette p;
  p.palette->show();
  QCoreApplication::processEvents();
  const QList<QCheckBox*> boxes = p.palette->findChildren<QCheckBox*>();
  // 27 boxes: the 20 layer switches and the 7 filters.
  ASSERT_EQ(boxes.size(), 27);
  auto scroll = p.palette->findChild<QScrollArea*>("SwitchArea");
  ASSERT_NE(scroll, nullptr);
  for (QCheckBox* box : boxes) {
    // Each box is at least as wide as its size hint and lies inside the window, so no label is
    // cut.
    EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
    const QRect shown(box->mapTo(p.palette.get(), QPoint(0, 0)), box->size());
    EXPECT_TRUE(p.palette->rect().contains(shown)) << box->text().toStdString();
  }
  EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());

  // Made smaller, the window scrolls instead of squeezing its labels.
  p.palette->resize(120, 90);
  QCoreApplication::processEvents();
  // At 120 by 90 the boxes no longer fit, so both scroll bars appear while the boxes keep their
  // hint width.
  EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
  for (QCheckBox* box : boxes)
    EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
}

TEST(DrawSelection, TickingFogbanksDrawsAndUntickingRemoves) {
  Palette p;
  addRow(*p.isl, 6, {"1", "2", "14", "10", "6"});  // outline from (48, 48) to (240, 240)
  // CheckBox7 is Fogbanks (layer 6); ticking it draws the outline, whose left edge passes (48,
  // 100) in black.
  p.box("CheckBox7")->click();
  EXPECT_TRUE(p.layers.item(6));
  EXPECT_EQ(p.at(48, 100), 0xFF000000u);
  p.box("CheckBox7")->click();
  EXPECT_FALSE(p.layers.item(6));
  // Unticking removes the layer and the pixel is white again.
  EXPECT_EQ(p.at(48, 100), kWhite);
}

TEST(DrawSelection, TheSwitchTogglesItsLayerRatherThanReadingTheBox) {
  Palette p;
  // Ticks box 5 without turning on its layer 4.
  p.palette->setLayerBoxChecked(5, true);  // the box only
  EXPECT_TRUE(p.box("CheckBox5")->isChecked());
  EXPECT_FALSE(p.layers.item(4));
  // CheckBox1Click toggles layer 4 from the layer's own state, ignoring the box that is already
  // ticked.
  p.palette->CheckBox1Click(4);
  EXPECT_TRUE(p.layers.item(4));
}

TEST(DrawSelection, ClearCheckBoxesLeavesOnlyTheChosenLayer) {
  // The first, a middle and the last switch; boxes 2, 9 and 18 are ticked before each clear.
  for (int sel : {1, 7, 20}) {
    Palette p;
    for (const char* name : {"CheckBox2", "CheckBox9", "CheckBox18"}) p.box(name)->click();
    p.palette->ClearCheckBoxes(sel);
    for (int n = 1; n <= 20; ++n) {
      // Box n and layer n-1 stay on only for the chosen switch.
      EXPECT_EQ(p.palette->checkBox(n)->isChecked(), n == sel) << sel << " box " << n;
      EXPECT_EQ(p.layers.item(n - 1), n == sel) << sel << " layer " << n - 1;
    }
    // The flag that silences the boxes while they are changed is released afterwards.
    EXPECT_FALSE(p.palette->dontReact());
  }
}

TEST(DrawSelection, AIFiltersRedrawOnlyWhileTheirLayerIsOn) {
  Palette p;
  // Four AI points of types 1, 2, 5 and 4 along the top row, at the pixel positions noted.
  addRow(*p.isl, 9, {"1", "1", "15"});   // (24, 24)
  addRow(*p.isl, 9, {"2", "5", "15"});   // (120, 24)
  addRow(*p.isl, 9, {"5", "9", "15"});   // (216, 24)
  addRow(*p.isl, 9, {"4", "13", "15"});  // (312, 24)
  // Unticking type 2 while AIPoints is off draws nothing.
  p.box("AIType2Check")->click();        // AIPoints is off: the map stays as it is
  EXPECT_EQ(p.at(24, 24), kWhite);
  p.box("CheckBox10")->click();
  const uint32_t red = p.layers.colour(9);
  // Types 1 and 5 draw; type 2 is filtered out, and type 4, which has no filter box, stays white
  // as well.
  EXPECT_EQ(p.at(24, 24), red);
  EXPECT_EQ(p.at(120, 24), kWhite);
  EXPECT_EQ(p.at(216, 24), red);
  EXPECT_EQ(p.at(312, 24), kWhite);
  p.box("AIType2Check")->click();
  // Ticking type 2 again redraws while the layer is on, so its point now shows.
  EXPECT_EQ(p.at(120, 24), red);
}

TEST(DrawSelection, RiverFiltersRedrawWhileRiversAreOn) {
  Palette p;
  addRow(*p.isl, 8, {"", "1.0", "15.0"});
  p.box("CheckBox9")->click();
  EXPECT_EQ(p.at(24, 24), p.layers.colour(8));
  // RiverType1Check, ticked at the start, filters river points; unticking it removes this point
  // from the map.
  p.box("RiverType1Check")->click();
  EXPECT_EQ(p.at(24, 24), kWhite);
}

TEST(DrawSelection, ColourPanelsSetTheLayerColourWithTheHeightOpacity) {
  Palette p;
  // The fake chooser records the colour it opens with and returns answer; an empty answer acts as
  // Cancel.
  std::optional<QColor> answer = QColor(0x11, 0x22, 0x33);
  QColor offered;
  p.palette->setColourChooser([&](const QColor& initial) {
    offered = initial;
    return answer;
  });
  // Panel1Click takes the zero-based layer index and panelColour the one-based panel number, so
  // layer 4 is panel 5.
  p.palette->Panel1Click(4);  // Lakes
  EXPECT_EQ(offered, QColor(0x00, 0xFF, 0xFF)) << "the dialog opens at the panel's colour";
  // The layer keeps the chosen RGB with alpha 0x80: 0x112233 becomes 0x80112233.
  EXPECT_EQ(p.layers.colour(4), 0x80112233u);
  EXPECT_EQ(p.palette->panelColour(5), QColor(0x11, 0x22, 0x33));

  // The panels beside NatureObjects and GrassObjects belong to their own layers.
  answer = QColor(0x44, 0x55, 0x66);
  QMouseEvent click(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                    Qt::NoButton, Qt::NoModifier);
  // A mouse release on panel 15 sets layer 14, NatureObjects, from that panel's own colour.
  QCoreApplication::sendEvent(p.palette->colourPanel(15), &click);
  EXPECT_EQ(offered, QColor(0x00, 0x80, 0x00)) << "the NatureObjects panel's own colour";
  EXPECT_EQ(p.layers.colour(14), 0x80445566u);
  answer = QColor(0x77, 0x88, 0x99);
  // Panel1Click(15) changes GrassObjects' layer 15 and leaves layer 14 as it was.
  p.palette->Panel1Click(15);
  EXPECT_EQ(p.layers.colour(15), 0x80778899u);
  EXPECT_EQ(p.layers.colour(14), 0x80445566u);

  // Cancelling changes nothing.
  answer.reset();
  // With no colour returned, neither the layer nor the panel changes.
  p.palette->Panel1Click(4);
  EXPECT_EQ(p.layers.colour(4), 0x80112233u);
  EXPECT_EQ(p.palette->panelColour(5), QColor(0x11, 0x22, 0x33));
}

TEST(DrawSelection, ANewColourShowsAtTheNextRedraw) {
  Palette p;
  // A NativeObjects point at (48, 48), drawn once CheckBox8 is ticked.
  addRow(*p.isl, 7, {"1", maptest::units(2), maptest::units(14)});  // (48, 48)
  p.box("CheckBox8")->click();
  p.palette->setColourChooser([](const QColor&) { return QColor(0x10, 0x20, 0x30); });
  p.palette->Panel1Click(7);
  // Choosing the colour does not redraw, so the pixel keeps its earlier colour until DrawGrids.
  EXPECT_EQ(p.at(48, 48), 0xFF007F7Fu);
  p.map->DrawGrids();
  // After the redraw the pixel has the new colour with alpha 0x80.
  EXPECT_EQ(p.at(48, 48), 0x80102030u);
}

TEST(DrawSelection, CustomColoursAreToolkitColoursWithBlueFirst) {
  const auto& entries = TDrawSelection::customColourEntries();
  // Twenty named entries, checked at both ends; customColour is checked separately against fixed
  // colours.
  ASSERT_EQ(entries.size(), 20u);
  EXPECT_STREQ(entries[0], "ColorA=000000");
  EXPECT_STREQ(entries[19], "ColorT=A4A0A0");
  EXPECT_EQ(TDrawSelection::customColour(1), QColor(0x80, 0, 0));   // maroon
  EXPECT_EQ(TDrawSelection::customColour(9), QColor(0xFF, 0, 0));   // red
  EXPECT_EQ(TDrawSelection::customColour(12), QColor(0, 0, 0xFF));  // blue
  EXPECT_EQ(TDrawSelection::customColour(17), QColor(0xA6, 0xCA, 0xF0));
}

TEST(DrawSelection, ShowItShowsAndHides) {
  Palette p;
  // ShowIt(false) hides the palette and ShowIt(true) shows it again.
  p.palette->ShowIt(false);
  EXPECT_FALSE(p.palette->isVisible());
  p.palette->ShowIt(true);
  EXPECT_TRUE(p.palette->isVisible());
}

}  // namespace
