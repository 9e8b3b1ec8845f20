#include "views/windows.h"

#include "views/displayform.h"
#include "views/drawselection.h"
#include "views/elementform.h"
#include "views/textureform.h"
#include "views/zoomform.h"

Windows::Windows(IslandDocument& doc)
    : displayForm_(std::make_unique<TDisplayForm>(doc, layers_)),
      drawSelection_(std::make_unique<TDrawSelection>(doc, layers_)),
      textureForm_(std::make_unique<TTextureForm>(doc)),
      zoomForm_(std::make_unique<TZoomForm>(doc, layers_)),
      elementForm_(std::make_unique<TElementForm>(doc)) {
  // The data-entry window's brush controls drive the zoom window's brush.
  elementForm_->attachBrush(zoomForm_->brush());
}

// Destroyed in the reverse order of creation.
Windows::~Windows() = default;
