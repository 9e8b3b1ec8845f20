// The island map window: display size, background picture, coordinate conversions of the
// mouse handlers, zoom drag, crosshair and the state before any picture is loaded.
#include "views/displayform.h"
#include "document_access.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>

#include "map_test_support.h"
#include "views/layeredimage.h"
#include "views/maplayers.h"

using maptest::px;

namespace {

// Pixels are compared as 32-bit ARGB values with alpha in the top byte, so both constants are
// fully opaque.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;

// Members are built in declaration order: the session and the island pointer need the document
// first, and the form is only created in the constructor body, after the island has been given its
// size.
struct Map {
  IslandDocument doc;
  EditingSession session{doc};
  isd::Island* isl = &maptest::writable(doc);
  MapLayers layers;
  maptest::MainWindowProbe main{doc, session};
  std::unique_ptr<TDisplayForm> form;
  QTemporaryDir dir;

  // The island is made square before the form exists, so the form's constructor already sees the
  // final tile count.
  explicit Map(int islandSize) {
    maptest::makeSquare(*isl, islandSize);
    form = std::make_unique<TDisplayForm>(doc, session, layers);
  }
  // Writes a solid-colour square PNG of the given width into the temporary directory; the
  // "_minimap.png" suffix is what the title check in the loading test looks for.
  QString picture(int width) {
    const QString path = dir.filePath(QString("island%1_minimap.png").arg(width));
    QImage image(width, width, QImage::Format_ARGB32);
    image.fill(0xFF3060A0);
    image.save(path);
    return path;
  }
  // The load flow of the main window: SetSpin, SetEditMode(false), LoadMinimap.
  void load(int pictureWidth) {
    // SetSpin clears this guard itself (see the SetSpin test), so it only covers SetSpin; clearing
    // it again after LoadMinimap leaves the form reacting to the mouse and spins.
    form->SetDontReact(true);
    form->SetSpin();
    form->SetEditMode(false);
    form->LoadMinimap(picture(pictureWidth));
    form->SetDontReact(false);
  }
  QSpinBox* spin(const char* name) { return form->findChild<QSpinBox*>(name); }
  QString panel(const char* name) { return form->findChild<QLabel*>(name)->text(); }
  // References to the form's own layers, so pixels read through them reflect every later redraw.
  QImage& info() { return form->image()->layer(TDisplayForm::kInfoLayer); }
  QImage& height() { return form->image()->layer(TDisplayForm::kHeightLayer); }
};

// With an island of size 0 nothing has been loaded, so this is the state the window starts in.
TEST(DisplayForm, ToolbarControlsAndInitialState) {
  Map m(0);
  struct Spin {
    const char* name;
    int min, max, step, value;
    const char* hint;
  } spins[] = {
      {"SizeSpin", 384, 1200, 100, 384, "Display size in pixel"},
      {"OpacitySpin", 0, 255, 4, 128, "Transparency of infolayer.  0=Transparent, 255=opaque"},
      {"HeightSpin", 0, 255, 4, 128, "Transpareny of Heightmap layer.  0=transparent 255=opaque"},
  };
  for (const Spin& s : spins) {
    QSpinBox* spin = m.spin(s.name);
    ASSERT_NE(spin, nullptr) << s.name;
    EXPECT_EQ(spin->minimum(), s.min) << s.name;
    EXPECT_EQ(spin->maximum(), s.max) << s.name;
    EXPECT_EQ(spin->singleStep(), s.step) << s.name;
    EXPECT_EQ(spin->value(), s.value) << s.name;
    EXPECT_EQ(spin->toolTip(), s.hint) << s.name;
  }
  // The size spin stays disabled until SetSpin has picked a display size for the island.
  EXPECT_FALSE(m.spin("SizeSpin")->isEnabled());
  EXPECT_EQ(m.form->findChild<QLabel*>("hPanel")->toolTip(), "unscaled height of tile");
  EXPECT_EQ(m.form->findChild<QLabel*>("Label43")->text(), "Opacity");
  // The window is the 384 display square plus 26 pixels, the same extra height the loading test
  // expects after a resize.
  EXPECT_EQ(m.form->size(), QSize(384, 410));
  EXPECT_FALSE(m.form->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(m.form->image()->masterAlpha(TDisplayForm::kInfoLayer), 128);
  EXPECT_FALSE(m.form->image()->layerVisible(TDisplayForm::kHeightLayer));
  EXPECT_EQ(px(m.info(), 0, 0), kWhite);
  // Before any minimap the map assumes a 384-pixel picture.
  EXPECT_EQ(m.form->iOrig(), 384);
  EXPECT_FLOAT_EQ(m.form->bMapScale(), 1.0f);
}

TEST(DisplayForm, TheUserCannotCloseTheWindow) {
  Map m(16);
  m.form->show();
  EXPECT_FALSE(m.form->close());
  EXPECT_TRUE(m.form->isVisible());
}

// The display is a multiple of the island width inside the spin's 384–1200 range, nearest to 600:
// 192 gives 3×192=576, and 256 gives 512 because 88 is closer than 168. For 16, 592 and 608 are
// both 8 away and 608 wins. A width of 2000 has no multiple in range and falls back to 384. A
// width of 0 keeps the default step of 100.
TEST(DisplayForm, SetSpinChoosesAMultipleOfTheWidthNear600) {
  struct Case {
    int width, size, step;
  } cases[] = {{192, 576, 192},    {256, 512, 256},   {16, 608, 16},
               {1000, 1000, 1000}, {2000, 384, 2000}, {0, 384, 100}};
  for (const Case& c : cases) {
    Map m(c.width);
    m.form->SetDontReact(true);
    m.form->SetSpin();
    EXPECT_EQ(m.spin("SizeSpin")->value(), c.size) << c.width;
    EXPECT_EQ(m.spin("SizeSpin")->singleStep(), c.step) << c.width;
    EXPECT_TRUE(m.spin("SizeSpin")->isEnabled());
    EXPECT_FALSE(m.form->dontReact()) << "SetSpin leaves the guard cleared";
  }
}

// bMapScale is 384 divided by the picture width (384/512 = 0.75), and scaler is the display
// divided by the island width and then by bMapScale: 576/192 = 3, and 3/0.75 = 4.
TEST(DisplayForm, LoadingAMinimapScalesResizesAndDraws) {
  struct Case {
    int width, picture, display;
    float bMapScale, scaler;
  } cases[] = {
      {192, 384, 576, 1.0f, 3.0f}, {192, 512, 576, 0.75f, 4.0f}, {256, 384, 512, 1.0f, 2.0f}};
  for (const Case& c : cases) {
    Map m(c.width);
    m.load(c.picture);
    EXPECT_EQ(m.form->iOrig(), c.picture);
    EXPECT_FLOAT_EQ(m.form->bMapScale(), c.bMapScale);
    EXPECT_FLOAT_EQ(m.form->scaler(), c.scaler);
    EXPECT_EQ(m.form->size(), QSize(c.display, c.display + 26));
    EXPECT_EQ(m.info().size(), QSize(c.display, c.display));
    EXPECT_EQ(m.height().size(), QSize(c.display, c.display));
    // The main window is told the picture width and the chosen layer size, in that order.
    EXPECT_EQ(m.main.lines, QStringList({QString("Bitmap dim  %1").arg(c.picture),
                                         QString("Layer size  %1").arg(c.display)}));
    EXPECT_TRUE(m.form->windowTitle().endsWith("_minimap.png"));
    EXPECT_TRUE(m.form->isVisible());
    EXPECT_EQ(m.form->minimapPicture().width(), c.picture);
  }
}

TEST(DisplayForm, APictureThatCannotBeReadGivesTheBackgroundDrawnFromTheHeights) {
  Map m(192);
  // Columns west of 96 sit at MinHeight and the rest rise with column plus row, so the drawn
  // background has two clearly different halves.
  m.isl->TheIsland.MinHeight = -20;
  m.isl->TheIsland.MaxHeight = 300;
  for (size_t row = 0; row < 192; ++row)
    for (size_t col = 0; col < 192; ++col)
      m.isl->TheTiles.Heights[row][col] = static_cast<int16_t>(col < 96 ? -20 : col + row);
  // A readable 512 picture is loaded first, so the fallback must reset iOrig and bMapScale to 384
  // and 1.0 rather than keep 512 and 0.75.
  m.load(512);
  m.main.lines.clear();
  QFile broken(m.dir.filePath("broken_minimap.png"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a picture");
  broken.close();
  // A missing file and a file of non-image bytes take the same fallback path; the layer size stays
  // 576 from the first load.
  for (const QString& name : {m.dir.filePath("missing_minimap.png"), broken.fileName()}) {
    m.main.lines.clear();
    m.form->LoadMinimap(name);
    EXPECT_TRUE(m.form->backgroundFromHeights());
    EXPECT_EQ(m.form->iOrig(), 384) << "the size the map assumes without a picture";
    EXPECT_FLOAT_EQ(m.form->bMapScale(), 1.0f);
    EXPECT_EQ(m.main.lines,
              QStringList({"No readable minimap picture: the background is drawn from the heights",
                           "Bitmap dim  384", "Layer size  576"}));
    const QImage& background = m.form->minimapPicture();
    ASSERT_EQ(background.size(), QSize(384, 384));
    EXPECT_NE(background.pixel(10, 200), background.pixel(300, 200)) << "sea and land differ";
    EXPECT_EQ(m.session.mapPicture().size(), QSize(384, 384));
    EXPECT_TRUE(m.form->isVisible());
    EXPECT_EQ(m.form->windowTitle(), "background drawn from the heights");
  }
  // A readable picture afterwards is the background again.
  m.form->LoadMinimap(m.picture(384));
  EXPECT_FALSE(m.form->backgroundFromHeights());
  EXPECT_EQ(m.form->minimapPicture().pixel(10, 200), 0xFF3060A0u);
}

// The checked values match scaled = (h − MinHeight) × 255 / (MaxHeight − MinHeight), rounded to a
// byte: 255 × 255 / 510 = 127.5, 257 × 255 / 510 = 128.5.
TEST(DisplayForm, HeightsAreScaledToBytes) {
  Map m(4);
  m.isl->TheIsland.MinHeight = 0;
  m.isl->TheIsland.MaxHeight = 510;
  m.isl->TheTiles.Heights[1][2] = 255;  // 127.5: halves go to the even neighbour
  m.isl->TheTiles.Heights[2][1] = 257;  // 128.5
  m.isl->TheTiles.Heights[3][3] = 510;
  m.isl->TheTiles.Heights[5][5] = 510;  // outside the island: not scaled
  m.load(384);
  const auto& scaled = m.session.scaledHeights();
  EXPECT_EQ(scaled[1][2], 128);
  EXPECT_EQ(scaled[2][1], 128);
  EXPECT_EQ(scaled[3][3], 255);
  EXPECT_EQ(scaled[0][0], 0);
  EXPECT_EQ(scaled[5][5], 0);

  // Without a height map the extremes stay at 1000 and -1000: every height becomes 128.
  Map none(4);
  none.isl->TheIsland.MinHeight = 1000;
  none.isl->TheIsland.MaxHeight = -1000;
  none.load(384);
  EXPECT_EQ(none.session.scaledHeights()[2][2], 128);

  // Equal extremes leave the scaled heights as they were.
  Map flat(4);
  flat.isl->TheIsland.MinHeight = 0;
  flat.isl->TheIsland.MaxHeight = 510;
  flat.isl->TheTiles.Heights[1][1] = 18;
  flat.load(384);
  ASSERT_EQ(flat.session.scaledHeights()[1][1], 9);
  // With MinHeight equal to MaxHeight the divisor would be zero, so the scaled heights from the
  // previous load (18 → 9) must survive.
  flat.isl->TheIsland.MinHeight = flat.isl->TheIsland.MaxHeight = 7;
  flat.load(384);
  EXPECT_EQ(flat.session.scaledHeights()[1][1], 9);
}

// x is the pixel divided by 3 (30 → 10), and y is counted from the bottom, 192 − 60/3 = 172, which
// is the row used to index Heights.
TEST(DisplayForm, MouseMoveShowsTileAndUnscaledHeight) {
  Map m(192);  // 576 pixels, 3 a tile
  m.isl->TheTiles.Heights[172][10] = 77;
  m.isl->TheTiles.Heights[171][11] = -55;
  m.load(384);
  m.form->ImageMouseMove(30, 60);
  EXPECT_EQ(m.panel("xPanel"), "10.00");
  EXPECT_EQ(m.panel("yPanel"), "172.00");
  EXPECT_EQ(m.panel("hPanel"), "77");
  // Rounded, not truncated: 10.67 is column 11, 192 - 20.67 = 171.33 is row 171.
  m.form->ImageMouseMove(32, 62);
  EXPECT_EQ(m.panel("xPanel"), "10.67");
  EXPECT_EQ(m.panel("yPanel"), "171.33");
  EXPECT_EQ(m.panel("hPanel"), "-55");
  // Values below 1 are shown without a leading zero, two decimals: 1/3 pixel-tile gives ".33".
  m.form->ImageMouseMove(1, 575);
  EXPECT_EQ(m.panel("xPanel"), ".33");
}

TEST(DisplayForm, HeightLookupOutsideTheRasterShowsNothing) {
  Map m(256);  // 512 pixels, 2 a tile
  m.isl->TheTiles.Heights[255][50] = 12;
  m.load(384);
  struct Case {
    int x, y;
    QString shown;
  } cases[] = {
      {100, 2, "12"},  // row 255
      {100, 1, ""},    // row 255.5 rounds to 256
      {100, 0, ""},    // row 256
      {511, 300, ""},  // column 255.5 rounds to 256
      {-3, 300, ""},   // column -1.5 rounds to -2
  };
  // Any rounded row or column outside 0..255 leaves the height panel empty instead of showing a
  // number.
  for (const Case& c : cases) {
    m.form->ImageMouseMove(c.x, c.y);
    EXPECT_EQ(m.panel("hPanel"), c.shown) << c.x << "," << c.y;
  }
}

TEST(DisplayForm, MouseBeforeAnyDrawingIsIgnored) {
  Map m(192);
  // No drawing has happened yet, so the move shows no coordinates and the right click starts no
  // zoom.
  m.form->ImageMouseMove(30, 60);
  m.form->ImageMouseDown(Qt::RightButton, 30, 60);
  EXPECT_EQ(m.panel("xPanel"), "");
  EXPECT_FALSE(m.form->zooming());

  // An island without a minimap: the map works with the assumed 384-pixel picture.
  m.form->SetSpin();
  m.form->HideElements();                   // a redraw sets the scale
  EXPECT_FLOAT_EQ(m.form->scaler(), 2.0f);  // 384-pixel layers over 192 tiles
  // With 2 pixels a tile: 30/2 = 15, and 192 − 60/2 = 162.
  m.form->ImageMouseMove(30, 60);
  EXPECT_EQ(m.panel("xPanel"), "15.00");
  EXPECT_EQ(m.panel("yPanel"), "162.00");
}

TEST(DisplayForm, ZoomDragBuildsASquareEastAndSouthOfTheAnchor) {
  Map m(192);
  m.load(384);
  // 300/3 = 100 and 90/3 = 30; right-pressing makes the height layer visible to carry the frame.
  m.form->ImageMouseDown(Qt::RightButton, 300, 90);  // tile (100, 30)
  EXPECT_TRUE(m.form->zooming());
  EXPECT_FALSE(m.form->moveZoom());
  EXPECT_TRUE(m.form->image()->layerVisible(TDisplayForm::kHeightLayer));
  // The mouse lands on tile column 80; the square still grows east and south from the anchor, with
  // a 20-tile side.
  m.form->ImageMouseMove(240, 120);  // west of the anchor by 20 tiles
  const auto& r = m.form->zoomRect();
  EXPECT_DOUBLE_EQ(r.Left, 100);
  EXPECT_DOUBLE_EQ(r.Right, 120);
  EXPECT_DOUBLE_EQ(r.Top, 30);
  EXPECT_DOUBLE_EQ(r.Bottom, 50);
  EXPECT_TRUE(m.form->moveZoom());
  // The frame on the height layer, 3 pixels a tile; the rest is cleared to white at the
  // info opacity because the height-map switch is off.
  EXPECT_EQ(px(m.height(), 330, 90), kBlack);
  EXPECT_EQ(px(m.height(), 360, 120), kBlack);
  EXPECT_EQ(px(m.height(), 330, 150), kBlack);
  EXPECT_EQ(px(m.height(), 330, 120), 0x80FFFFFFu);
  // Any button release ends the drag; here the left button ends a drag the right button started.
  m.form->ImageMouseUp(Qt::LeftButton, 240, 120);
  EXPECT_FALSE(m.form->zooming());
  EXPECT_FALSE(m.form->moveZoom());
}

TEST(DisplayForm, ASquarePastTheEastEdgeIsPushedWest) {
  Map m(192);
  m.load(384);
  // 561/3 = 187 and 30/3 = 10, so the anchor is column 187, row 10.
  m.form->ImageMouseDown(Qt::RightButton, 561, 30);  // tile 187
  m.form->ImageMouseMove(501, 60);                   // 20 tiles
  const auto& r = m.form->zoomRect();
  // 187 + 20 = 207 passes the 192-tile edge, so Right is clamped to 192 and Left moves to 172,
  // keeping the 20-tile side; Top stays 10, giving Bottom 30.
  EXPECT_DOUBLE_EQ(r.Right, 192);
  EXPECT_DOUBLE_EQ(r.Left, 172);
  EXPECT_DOUBLE_EQ(r.Bottom, 30);
}

TEST(DisplayForm, ARightClickWithoutMovementArmsTheDrag) {
  Map m(192);
  m.load(384);
  m.form->ImageMouseDown(Qt::LeftButton, 30, 30);
  EXPECT_FALSE(m.form->zooming()) << "only the right button starts a square";
  // A right click with no movement leaves the square armed (zooming) but not yet drawn (moveZoom
  // false).
  m.form->ImageMouseDown(Qt::RightButton, 30, 30);
  m.form->ImageMouseUp(Qt::RightButton, 30, 30);
  EXPECT_TRUE(m.form->zooming());
  EXPECT_FALSE(m.form->moveZoom());
  m.form->ImageMouseDown(Qt::RightButton, 300, 300);  // ignored: the old anchor holds
  m.form->ImageMouseMove(60, 60);
  // The anchor is still tile (10,10) from the first press: the move to tile 20 gives Left 10 and
  // Right 20.
  EXPECT_DOUBLE_EQ(m.form->zoomRect().Left, 10);
  EXPECT_DOUBLE_EQ(m.form->zoomRect().Right, 20);
  m.form->ImageMouseUp(Qt::RightButton, 60, 60);
  EXPECT_FALSE(m.form->zooming());
}

TEST(DisplayForm, CrosshairMarksAFilePosition) {
  Map m(192);
  m.isl->TheIsland.MaxHeight = 10;
  m.layers.setItem(isd::HeightMapLayer, true);  // a black info layer
  m.load(384);
  // File units are 4096 a tile: x = 10.5 tiles × 3 = 31.5 → 32, and y = 576 − 100 × 3 = 276.
  m.form->ShowElement(4096 * 10 + 2048, 4096 * 100);  // 31.5 rounds to 32
  EXPECT_TRUE(m.form->xHairOn());
  EXPECT_EQ(m.form->xHair(), QPoint(32, 276));
  // The crosshair is a white column at x 32 and a white row at y 276; the neighbouring column 33
  // keeps the black info layer.
  EXPECT_EQ(px(m.info(), 32, 5), kWhite);
  EXPECT_EQ(px(m.info(), 500, 276), kWhite);
  EXPECT_EQ(px(m.info(), 33, 5), kBlack);
  m.form->HideElements();
  EXPECT_FALSE(m.form->xHairOn());
  // Hiding redraws the info layer, so the crosshair pixels go back to black.
  EXPECT_EQ(px(m.info(), 32, 5), kBlack);
}

TEST(DisplayForm, ChangingTheDisplaySizeHidesTheCrosshair) {
  Map m(192);
  m.load(384);
  m.form->ShowElement(4096, 4096);
  m.main.crosshairButton = true;
  // Resizing also clears the main window's crosshair button, and the new scaler is 768/192 = 4.
  m.spin("SizeSpin")->setValue(768);
  EXPECT_FALSE(m.form->xHairOn());
  EXPECT_FALSE(m.main.crosshairButton);
  EXPECT_EQ(m.info().size(), QSize(768, 768));
  EXPECT_FLOAT_EQ(m.form->scaler(), 4.0f);
  EXPECT_EQ(m.form->size(), QSize(768, 794));
}

// While the guard is set, the spin, ShowElement and mouse handlers change nothing: layers stay
// 576, the scaler stays 3, column 0 stays white.
TEST(DisplayForm, DontReactSuppressesRedrawsResizesAndMouse) {
  Map m(192);
  m.load(384);
  m.form->SetDontReact(true);
  m.spin("SizeSpin")->setValue(768);
  EXPECT_EQ(m.info().size(), QSize(576, 576));
  m.form->ShowElement(0, 0);
  EXPECT_FLOAT_EQ(m.form->scaler(), 3.0f);
  EXPECT_EQ(px(m.info(), 0, 100), kWhite);
  m.form->ImageMouseDown(Qt::RightButton, 30, 30);
  EXPECT_FALSE(m.form->zooming());
  // The guard is cleared again before the fixture is destroyed.
  m.form->SetDontReact(false);
}

TEST(DisplayForm, OpacitySpinsSetTheLayersMasterAlpha) {
  Map m(16);
  m.spin("OpacitySpin")->setValue(40);
  m.spin("HeightSpin")->setValue(200);
  EXPECT_EQ(m.form->image()->masterAlpha(TDisplayForm::kInfoLayer), 40);
  EXPECT_EQ(m.form->image()->masterAlpha(TDisplayForm::kHeightLayer), 200);
}

// The MapLayers shared with the form take the alpha of each draw colour from the height spin: the
// default 128 becomes 0x80, and 252 becomes 0xFC, replacing the 0xFF given.
TEST(DisplayForm, SetDrawColorTakesItsAlphaFromTheHeightSpin) {
  Map m(16);
  m.layers.setDrawColor(4, 0x00FFFF);
  EXPECT_EQ(m.layers.colour(4), 0x8000FFFFu);
  m.spin("HeightSpin")->setValue(252);
  m.layers.setDrawColor(14, 0xFF123456);
  EXPECT_EQ(m.layers.colour(14), 0xFC123456u);
}

TEST(DisplayForm, EditModeSwitchesTheTablesTheMapReads) {
  Map m(16);
  m.isl->grids.table(isd::TempGrid).setColumnCount(3);
  // The row sits at tile x 2, y 14 of a 16-tile island; at 38 pixels a tile that is pixel (2 × 38,
  // (16 − 14) × 38) = (76, 76).
  maptest::addRow(*m.isl, isd::TempGrid, {"1", maptest::units(2), maptest::units(14)});
  m.layers.setItem(7, true);
  m.load(384);  // 608 wide, 38 pixels a tile
  const uint32_t colour = m.layers.colour(7);
  EXPECT_EQ(px(m.info(), 76, 76), kWhite);
  // Only edit mode makes the map read the temporary grid, so the row's colour appears there and
  // disappears again when edit mode is off.
  m.form->SetEditMode(true);
  EXPECT_TRUE(m.form->inEditMode());
  m.form->DrawGrids();
  EXPECT_EQ(px(m.info(), 76, 76), colour);
  m.form->SetEditMode(false);
  m.form->DrawGrids();
  EXPECT_EQ(px(m.info(), 76, 76), kWhite);
}

// A position exactly on a field boundary (24, 76.8) falls in the lower field; fractional starts
// round to the nearest pixel (38.4 → 38, 76.8 → 77), and a 38.4 width gives a size of 38.
TEST(DisplayForm, TextureFieldUnderTheMouse) {
  struct Case {
    double p, sw;
    int origin, size;
  } cases[] = {{0, 24, 0, 24},     {24, 24, 0, 24},      {24.5, 24, 24, 24}, {100, 24, 96, 24},
               {40, 38.4, 38, 38}, {76.8, 38.4, 38, 38}, {77, 38.4, 77, 38}};
  for (const Case& c : cases) {
    const auto f = TDisplayForm::textureFieldAt(c.p, c.p, c.sw);
    EXPECT_EQ(f.x, c.origin) << c.p << " " << c.sw;
    EXPECT_EQ(f.y, c.origin) << c.p << " " << c.sw;
    EXPECT_EQ(f.size, c.size) << c.p << " " << c.sw;
  }
}

}  // namespace
