// The main window is not built yet.
