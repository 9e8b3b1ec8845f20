// The layer palette "Draw Elements": one switch per map layer, a colour panel beside each
// table layer, and the filter boxes of the AI-point types and the river row kinds.
#pragma once

#include <QColor>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "island/structures.h"
#include "render/layerdrawing.h"

class IslandDocument;
class MapLayers;
class QCheckBox;
class QFrame;
class QGridLayout;

class TDrawSelection : public QWidget {
  Q_OBJECT
 public:
  // Sets the shared layer switches, colours and filters; hides while the document's structure
  // choice is not "None".
  TDrawSelection(IslandDocument& doc, MapLayers& layers, QWidget* parent = nullptr);

  void ShowIt(bool Vis);
  // Leaves only switch Sel (1..20) ticked and only its layer on; the caller redraws.
  void ClearCheckBoxes(int Sel);
  // Ticks the box of layer k (1..20) without running its handler.
  void setLayerBoxChecked(int k, bool checked);

  // The filter boxes as the drawers read them at every redraw.
  mapdraw::DrawFilters filters() const;

  // What the editor's settings keep of the palette: the switches (by layer), the colours the
  // user chose (by layer; invalid for a layer that keeps its own) and the filters.
  struct State {
    std::array<bool, isd::kLayerCount> switches{};
    std::array<QColor, isd::kLastTableLayer + 1> colours{};
    mapdraw::DrawFilters filters;
  };
  State state() const;
  // Ticks the boxes, paints the panels and sets the filters as given, gives the layers the
  // same switches, colours and filters, and lets the map redraw once.
  void restoreState(const State& state);
  // Paints the colour panel of layer Tag and gives the layer that colour, as a confirmed colour
  // dialog does.
  void setLayerColour(int Tag, const QColor& colour);

  // --- the handlers, public so that the other windows and tests can run them
  void CheckBox1Click(int Tag);
  void RiverType1CheckChange();
  void AIType5CheckChange();
  void Panel1Click(int Tag);

  // The switch CheckBox1..CheckBox20 and the colour panel Panel1..Panel17 (nullptr otherwise).
  QCheckBox* checkBox(int n) const;
  QFrame* colourPanel(int n) const;
  QColor panelColour(int n) const;
  bool dontReact() const { return DontReact; }

  // The colour dialog, opened at the panel's colour; replaceable so that tests choose without a
  // modal dialog. Returns the confirmed colour, or nothing when the user cancels.
  using ColourChooser = std::function<std::optional<QColor>(const QColor& initial)>;
  void setColourChooser(ColourChooser chooser) { chooser_ = std::move(chooser); }

  // The colour dialog's custom colours, "ColorA=000000" ... "ColorT=A4A0A0"; the hex values
  // are toolkit colours with the blue byte first.
  static const std::array<const char*, 20>& customColourEntries();
  static QColor customColour(int i);

 private:
  void buildSwitches();
  void buildFilters();
  // Ticks only box Sel, as the layers now show only its layer.
  void tickOnly(int Sel);
  // Ticks the boxes as the layers' switches stand (after the structure choice ended).
  void tickAsLayers();
  std::optional<QColor> showColourDialog(const QColor& initial);

  MapLayers& layers_;
  QWidget* content_ = nullptr;  // the switches, inside a scroll area
  QGridLayout* grid_ = nullptr;
  std::array<QCheckBox*, isd::kLayerCount> CheckBoxes{};   // CheckBox1..CheckBox20
  std::array<QFrame*, isd::kLastTableLayer + 1> Panels{};  // Panel1..Panel17
  QCheckBox* RiverType1Check = nullptr;
  QCheckBox* RiverType2Check = nullptr;
  QCheckBox* RiverType3Check = nullptr;
  QCheckBox* AIType1Check = nullptr;
  QCheckBox* AIType2Check = nullptr;
  QCheckBox* AIType3Check = nullptr;
  QCheckBox* AIType5Check = nullptr;
  ColourChooser chooser_;
  bool DontReact = false;
};
