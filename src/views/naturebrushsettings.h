// The nature brush of the zoom window as its panel in "Dateneingabe" sets it: on or off, paint
// or erase, its diameter in tiles and what a dab plants (the core's settings, whose table the
// structure chosen gives). The editor's settings file keeps it between runs (saved, restore).
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <algorithm>
#include <utility>
#include <vector>

#include "island/naturebrush.h"

class NatureBrushSettings : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMostDiameter = 64;  // tiles

  explicit NatureBrushSettings(QObject* parent = nullptr) : QObject(parent) {
    dab_.density = 20;
    dab_.spacing = 0.5;
  }

  bool active() const { return active_; }
  // Erase instead of paint (a plain drag then erases, Shift+drag paints).
  bool erase() const { return erase_; }
  // An erase removes only the objects of the chosen GUIDs (else every object under the brush).
  bool eraseChosenOnly() const { return eraseChosenOnly_; }
  int diameter() const { return diameter_; }
  // What the dabs plant, for table 14 (nature) or 15 (grass); an erase of every object has no
  // GUIDs.
  isd::NatureBrushSettings dabSettings(int table, bool erasing) const {
    isd::NatureBrushSettings s = dab_;
    s.table = table;
    if (erasing && !eraseChosenOnly_) s.guids.clear();
    return s;
  }
  const isd::NatureBrushSettings& values() const { return dab_; }

  void setActive(bool on) { update(active_, on); }
  void setErase(bool on) { update(erase_, on); }
  void setEraseChosenOnly(bool on) { update(eraseChosenOnly_, on); }
  void setDiameter(int tiles) { update(diameter_, std::clamp(tiles, 1, kMostDiameter)); }
  void setGUIDs(std::vector<isd::WeightedGUID> guids) {
    const bool same = std::equal(
        guids.begin(), guids.end(), dab_.guids.begin(), dab_.guids.end(),
        [](const auto& a, const auto& b) { return a.guid == b.guid && a.weight == b.weight; });
    if (same) return;
    dab_.guids = std::move(guids);
    emit changed();
  }
  void setDensity(double d) { update(dab_.density, std::clamp(d, 0.0, isd::kMostNatureDensity)); }
  void setSpacing(double tiles) { update(dab_.spacing, std::max(tiles, 0.0)); }
  void setVariation(int32_t low, int32_t high) {
    update(dab_.variationMin, std::min(low, high));
    update(dab_.variationMax, std::max(low, high));
  }
  void setScale(double low, double high) {
    update(dab_.scaleMin, std::min(low, high));
    update(dab_.scaleMax, std::max(low, high));
  }
  void setAvoidWater(bool on) { update(dab_.avoidWater, on); }
  void setAvoidBlockers(bool on) { update(dab_.avoidBlockers, on); }

  // The values the settings file keeps (everything but the on switch), and back. Unknown or
  // malformed entries keep the values as they are.
  QVariantMap saved() const {
    QStringList guids;
    for (const isd::WeightedGUID& g : dab_.guids)
      guids << QString("%1:%2").arg(g.guid).arg(g.weight);
    return {{"guids", guids},
            {"diameter", diameter_},
            {"density", dab_.density},
            {"spacing", dab_.spacing},
            {"variationMin", dab_.variationMin},
            {"variationMax", dab_.variationMax},
            {"scaleMin", dab_.scaleMin},
            {"scaleMax", dab_.scaleMax},
            {"avoidWater", dab_.avoidWater},
            {"avoidBlockers", dab_.avoidBlockers},
            {"eraseChosenOnly", eraseChosenOnly_}};
  }
  void restore(const QVariantMap& m) {
    if (m.contains("guids")) {
      std::vector<isd::WeightedGUID> guids;
      for (const QString& entry : m.value("guids").toStringList()) {
        bool okGuid = false, okWeight = true;
        const int32_t guid = entry.section(':', 0, 0).toInt(&okGuid);
        const double weight = entry.contains(':') ? entry.section(':', 1).toDouble(&okWeight) : 1;
        if (okGuid && okWeight && weight >= 0) guids.push_back({guid, weight});
      }
      setGUIDs(std::move(guids));
    }
    auto number = [&](const char* key, auto set) {
      bool ok = false;
      const double v = m.value(key).toDouble(&ok);
      if (ok) set(v);
    };
    number("diameter", [&](double v) { setDiameter(static_cast<int>(v)); });
    number("density", [&](double v) { setDensity(v); });
    number("spacing", [&](double v) { setSpacing(v); });
    number("variationMin", [&](double v) { update(dab_.variationMin, static_cast<int32_t>(v)); });
    number("variationMax", [&](double v) { update(dab_.variationMax, static_cast<int32_t>(v)); });
    setVariation(dab_.variationMin, dab_.variationMax);
    number("scaleMin", [&](double v) { update(dab_.scaleMin, v); });
    number("scaleMax", [&](double v) { update(dab_.scaleMax, v); });
    setScale(dab_.scaleMin, dab_.scaleMax);
    if (m.contains("avoidWater")) setAvoidWater(m.value("avoidWater").toBool());
    if (m.contains("avoidBlockers")) setAvoidBlockers(m.value("avoidBlockers").toBool());
    if (m.contains("eraseChosenOnly")) setEraseChosenOnly(m.value("eraseChosenOnly").toBool());
  }

 signals:
  void changed();

 private:
  template <typename T>
  void update(T& field, T value) {
    if (field == value) return;
    field = value;
    emit changed();
  }

  bool active_ = false;
  bool erase_ = false;
  bool eraseChosenOnly_ = false;
  int diameter_ = 16;
  isd::NatureBrushSettings dab_;
};
