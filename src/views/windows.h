// The five windows beside the main window, created over one document in their fixed order
// (map, palette, texture viewer, zoom window, data-entry window), with the layer switches and
// filters the map, the palette and the zoom window share. They reach each other only through
// the document and those layers; this class only makes them and keeps them for as long as the
// program runs.
#pragma once

#include <memory>

#include "views/maplayers.h"

class EditingSession;
class IslandDocument;
class TDisplayForm;
class TDrawSelection;
class TTextureForm;
class TZoomForm;
class TElementForm;

class Windows {
 public:
  Windows(IslandDocument& doc, EditingSession& session);
  ~Windows();
  Windows(const Windows&) = delete;
  Windows& operator=(const Windows&) = delete;

  MapLayers& layers() { return layers_; }
  // The editing session the windows share.
  EditingSession& session() { return session_; }
  TDisplayForm& DisplayForm() { return *displayForm_; }
  TDrawSelection& DrawSelection() { return *drawSelection_; }
  TTextureForm& TextureForm() { return *textureForm_; }
  TZoomForm& ZoomForm() { return *zoomForm_; }
  TElementForm& ElementForm() { return *elementForm_; }

 private:
  EditingSession& session_;
  MapLayers layers_;
  std::unique_ptr<TDisplayForm> displayForm_;
  std::unique_ptr<TDrawSelection> drawSelection_;
  std::unique_ptr<TTextureForm> textureForm_;
  std::unique_ptr<TZoomForm> zoomForm_;
  std::unique_ptr<TElementForm> elementForm_;
};
