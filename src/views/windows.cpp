#include "views/windows.h"

#include "views/displayform.h"
#include "views/drawselection.h"
#include "views/elementform.h"
#include "views/textureform.h"
#include "views/zoomform.h"

Windows::Windows(IslandDocument& doc, EditingSession& session)
    : session_(session),
      displayForm_(std::make_unique<TDisplayForm>(doc, session, layers_)),
      drawSelection_(std::make_unique<TDrawSelection>(doc, layers_)),
      textureForm_(std::make_unique<TTextureForm>(doc, session)),
      zoomForm_(std::make_unique<TZoomForm>(doc, session, layers_)),
      elementForm_(std::make_unique<TElementForm>(doc, session)) {
  // The data-entry window's brush controls drive the zoom window's brush.
  elementForm_->attachBrush(zoomForm_->brush());
  elementForm_->attachNatureBrush(zoomForm_->natureBrush());
}

// Destroyed in the reverse order of creation.
Windows::~Windows() = default;
