// The windows in German: their own words (titles, tooltips, help lists) come from the
// translations, while the captions that come with the file format and the game stay as they
// are in every language.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTranslator>
#include <memory>

#include "app/language.h"
#include "document/document.h"
#include "document/session.h"
#include "views/displayform.h"
#include "views/drawselection.h"
#include "views/elementform.h"
#include "views/findwindow.h"
#include "views/helpwindows.h"
#include "views/textureform.h"
#include "views/windows.h"
#include "views/zoomform.h"

namespace {

// The windows made while the German translations are installed.
class GermanWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installs the German translations before any window is made, so the windows below are built
    // while they are in place; the returned list is kept for TearDown.
    translators_ = language::install("de", {QStringLiteral(ISD_TEST_TRANSLATIONS_DIR)});
    // An empty list means no German translation was found in the folder, and the test stops here
    // rather than comparing untranslated texts.
    ASSERT_FALSE(translators_.isEmpty()) << "no translations in " << ISD_TEST_TRANSLATIONS_DIR;
    windows = std::make_unique<Windows>(doc, session);
    find = std::make_unique<FindWindow>(doc, session);
  }
  void TearDown() override {
    // The windows are destroyed before the translators are removed, the reverse of the order SetUp
    // made them in.
    find.reset();
    windows.reset();
    language::uninstall(translators_);
  }

  template <typename T>
  static T* child(QWidget& window, const char* name) {
    // Searches all of the window's descendants by object name. A missing name is recorded as a
    // failure naming it, and the null result is still returned.
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  IslandDocument doc;
  EditingSession session{doc};
  std::unique_ptr<Windows> windows;
  std::unique_ptr<FindWindow> find;

 private:
  // The translators from language::install, handed back to language::uninstall in TearDown.
  QList<QTranslator*> translators_;
};

TEST_F(GermanWindows, TheFixedCaptionsStayAndOurWordsAreGerman) {
  TZoomForm& zoom = windows->ZoomForm();
  TDisplayForm& map = windows->DisplayForm();
  struct Case {
    const char* what;
    QString shown;
    QString expected;
  };
  // Each case pairs a text read from a window with the text expected. The first group must keep
  // its original wording under German, and the second group must be German.
  const Case cases[] = {
      // The captions and hints that come with the windows.
      {"zoom title", zoom.windowTitle(), "Who's Zoomin' Who?"},
      {"Hide", child<QPushButton>(zoom, "HideButton")->text(), "Hide"},
      {"L", child<QPushButton>(zoom, "ToLeftButton")->text(), "L"},
      {"close item", child<QAction>(zoom, "CloseZoomAction")->text(), "Fenster schliesswen"},
      {"zoom opacity hint", child<QSpinBox>(zoom, "OpacitySpin")->toolTip(),
       "Transparency of infolayer.  0=Transparent, 255=opaque"},
      {"map height hint", child<QLabel>(map, "hPanel")->toolTip(), "unscaled height of tile"},
      {"map opacity", child<QLabel>(map, "Label43")->text(), "Opacity"},
      {"palette title", windows->DrawSelection().windowTitle(), "Draw Elements"},
      {"texture title", windows->TextureForm().windowTitle(), "List of Textures"},
      {"data entry title", windows->ElementForm().windowTitle(), "Dateneingabe"},
      // Our own words.
      {"Hide tip", child<QPushButton>(zoom, "HideButton")->toolTip(),
       QString::fromUtf8("Blendet das Zoomfenster aus (Ansicht > Zoomfenster zeigt es wieder)")},
      {"map x tip", child<QLabel>(map, "xPanel")->toolTip(),
       "x (Ost) der Position unter der Maus, in Kacheln"},
      {"find title", find->windowTitle(), "Suchen"},
      {"find placeholder", child<QLineEdit>(*find, "FindField")->placeholderText(),
       "HID, ID, GUID-Nummer oder -Name, Name oder beliebiger Text"},
  };
  // The case label goes into the failure message, so a mismatch shows which text differed.
  for (const Case& c : cases) EXPECT_EQ(c.shown, c.expected) << c.what;
}

TEST_F(GermanWindows, TheKeyboardListIsGermanAndKeepsTheWindowsCaptions) {
  // Renders the keyboard help HTML in a browser and takes its plain text, so the checks see words
  // without markup.
  const QString text = [] {
    QTextBrowser browser;
    browser.setHtml(KeyboardHelpWindow::html());
    return browser.toPlainText();
  }();
  // German words are mixed with captions that stay as they are ("Tabelle abspeichern...", "L, U,
  // D, R", "Hide"), so the list must carry both kinds.
  for (const char* expected : {"Tasten", "Zoomfenster", "Umschalt+Ziehen", "Dateneingabe",
                               "Tabelle abspeichern...", "L, U, D, R", "Hide"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
  // The English phrase for the same gesture must be absent, which shows the list itself was
  // translated.
  EXPECT_FALSE(text.contains("Shift+drag"));
}

}  // namespace
