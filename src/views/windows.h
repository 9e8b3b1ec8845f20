// The six windows of the editor reach each other through this registry, filled by the
// program entry in creation order. Views never include the main window's header: what they
// need of it is in MainWindowLink.
#pragma once

#include <QString>

namespace isd {
struct Island;
}

class TDisplayForm;
class TDrawSelection;
class TTextureForm;
class TZoomForm;
class TElementForm;

// What the other windows need of the main window.
class MainWindowLink {
 public:
  virtual ~MainWindowLink() = default;
  virtual void log(const QString& line) = 0;
  // The state of the tick box "Show texture alphas".
  virtual bool showTextureAlphas() const = 0;
  // Shows the button "Hide crosshair cursor".
  virtual void showCrosshairButton(bool visible) = 0;
};

struct Windows {
  isd::Island* island = nullptr;
  MainWindowLink* Form1 = nullptr;
  TDisplayForm* DisplayForm = nullptr;
  TDrawSelection* DrawSelection = nullptr;
  TTextureForm* TextureForm = nullptr;
  TZoomForm* ZoomForm = nullptr;
  TElementForm* ElementForm = nullptr;
};
