<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CheckWindows</name>
    <message>
        <location filename="../src/app/checkwindows.cpp" line="+57"/>
        <source>&amp;Problems</source>
        <translation>Pro&amp;bleme</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&amp;Compare with...</source>
        <translation>&amp;Vergleichen mit...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Changes since last sa&amp;ve</source>
        <translation>Änderungen seit dem letzten Spei&amp;chern</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The island check; click to show the problems (Ctrl+Shift+P)</source>
        <translation>Die Inselprüfung; ein Klick zeigt die Probleme (Strg+Umschalt+P)</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Compare with %1</source>
        <translation>Vergleich mit %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Changes since last save</source>
        <translation>Änderungen seit dem letzten Speichern</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Comparing %1 with the open island...</source>
        <translation>%1 wird mit der geöffneten Insel verglichen...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Compare</source>
        <translation>Vergleich</translation>
    </message>
</context>
<context>
    <name>Desktop</name>
    <message>
        <location filename="../src/app/desktop.cpp" line="+139"/>
        <source>Loaded %1</source>
        <translation>%1 geladen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>New island from %1</source>
        <translation>Neue Insel aus %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: written to %2</source>
        <translation>%1: nach %2 geschrieben</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Map picture written to %1</source>
        <translation>Kartenbild nach %1 geschrieben</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>%1 chosen; hidden while editing: %2 (the View menu shows them)</source>
        <translation>%1 gewählt; während der Bearbeitung ausgeblendet: %2 (das Menü Ansicht zeigt sie wieder)</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The language changes when the editor starts again.</source>
        <translation>Die Sprache wechselt beim nächsten Start des Editors.</translation>
    </message>
    <message>
        <location line="+142"/>
        <source>Open Recent</source>
        <translation>Zuletzt geöffnet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 no longer exists; it has been removed from the list.</source>
        <translation>%1 existiert nicht mehr und wurde aus der Liste entfernt.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Not taken: drop one island file (*.isd) here, or a PNG picture on the group &quot;%1&quot;</source>
        <translation>Nicht übernommen: Legen Sie hier eine einzelne Inseldatei (*.isd) ab oder ein PNG-Bild auf der Gruppe „%1“</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Not taken: drop one island file (*.isd) here</source>
        <translation>Nicht übernommen: Legen Sie hier eine einzelne Inseldatei (*.isd) ab</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Not taken: an island is being loaded</source>
        <translation>Nicht übernommen: Gerade wird eine Insel geladen</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Not taken: a PNG picture starts a new island when dropped on the group &quot;%1&quot;</source>
        <translation>Nicht übernommen: Ein PNG-Bild beginnt eine neue Insel, wenn es auf der Gruppe „%1“ abgelegt wird</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Not taken: %1 is not an island file (*.isd)</source>
        <translation>Nicht übernommen: %1 ist keine Inseldatei (*.isd)</translation>
    </message>
</context>
<context>
    <name>EditActions</name>
    <message>
        <location filename="../src/app/editactions.cpp" line="+13"/>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&amp;Insert</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A point after the current one of a line or polygon, else a new element</source>
        <translation>Ein Punkt nach dem aktuellen Punkt einer Linie oder eines Polygons, sonst ein neues Element</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Insert &amp;element</source>
        <translation>Element e&amp;infügen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>D&amp;uplicate element</source>
        <translation>Element &amp;duplizieren</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The current point of a line or polygon, else the current element</source>
        <translation>Der aktuelle Punkt einer Linie oder eines Polygons, sonst das aktuelle Element</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Delete &amp;element</source>
        <translation>Elemen&amp;t löschen</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <location filename="../src/app/filecommands.cpp" line="+47"/>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>%1.

The tables show what could be read.</source>
        <translation>%1.

Die Tabellen zeigen, was gelesen werden konnte.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>The island has no valid width and height (%1 x %2); it is not written.</source>
        <translation>Die Insel hat keine gültige Breite und Höhe (%1 x %2); sie wird nicht geschrieben.</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Export all tables</source>
        <translation>Alle Tabellen exportieren</translation>
    </message>
    <message>
        <location line="+23"/>
        <location line="+1"/>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+5"/>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>the new island</source>
        <translation>die neue Insel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The island check finds %1 in %2: the written file would be inconsistent, and the game may not load it.

Save it anyway?</source>
        <translation>Die Inselprüfung findet %1 in %2: Die geschriebene Datei wäre widersprüchlich, und das Spiel lädt sie womöglich nicht.

Trotzdem speichern?</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>%1 failed: %2</source>
        <translation>%1 fehlgeschlagen: %2</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The new island</source>
        <translation>Die neue Insel</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 has unsaved changes.

Save them?</source>
        <translation>%1 hat ungespeicherte Änderungen.

Sollen sie gespeichert werden?</translation>
    </message>
</context>
<context>
    <name>MainDialogs</name>
    <message>
        <location filename="../src/app/dialogs.cpp" line="+42"/>
        <source>Save anyway</source>
        <translation>Trotzdem speichern</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Show problems</source>
        <translation>Probleme zeigen</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <location filename="../src/app/mainmenu.cpp" line="+64"/>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;New island from picture...</source>
        <translation>&amp;Neue Insel aus Bild...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Export table...</source>
        <translation>Tabelle e&amp;xportieren...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Export &amp;all tables...</source>
        <translation>&amp;Alle Tabellen exportieren...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Ma&amp;in window</source>
        <translation>&amp;Hauptfenster</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Map</source>
        <translation>&amp;Karte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Layer &amp;palette</source>
        <translation>Ebenen&amp;palette</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Texture viewer</source>
        <translation>&amp;Texturansicht</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Zoom window</source>
        <translation>&amp;Zoomfenster</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Data entry</source>
        <translation>&amp;Dateneingabe</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&amp;Editor page</source>
        <translation>Seite &amp;Editor</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Reset window layout</source>
        <translation>Fenster&amp;anordnung zurücksetzen</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;System language</source>
        <translation>&amp;Systemsprache</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Editor help of a structure...</source>
        <translation>&amp;Editorhilfe zu einer Struktur...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;About</source>
        <translation>&amp;Über</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Editor help</source>
        <translation>Editorhilfe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Which structure&apos;s help?</source>
        <translation>Hilfe zu welcher Struktur?</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The editor help has no text for this structure.</source>
        <translation>Die Editorhilfe enthält keinen Text zu dieser Struktur.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Strukturen %1

Editor for Tidemark island files (*.isd).</source>
        <translation>Strukturen %1

Editor für Tidemark-Inseldateien (*.isd).</translation>
    </message>
</context>
<context>
    <name>Navigation</name>
    <message>
        <location filename="../src/app/navigation.cpp" line="+29"/>
        <source>Main window</source>
        <translation>Hauptfenster</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Zoom window</source>
        <translation>Zoomfenster</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Layer palette</source>
        <translation>Ebenenpalette</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Texture viewer</source>
        <translation>Texturansicht</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Find &amp;next</source>
        <translation>&amp;Nächstes suchen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Find pre&amp;vious</source>
        <translation>V&amp;orheriges suchen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Go to position...</source>
        <translation>&amp;Gehe zu Position...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Keyboard and mouse</source>
        <translation>&amp;Tastatur und Maus</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;User guide</source>
        <translation>&amp;Benutzerhandbuch</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The island&apos;s file; a click writes its name into the log</source>
        <translation>Die Datei der Insel; ein Klick schreibt ihren Namen ins Protokoll</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The climate (%1 or %2); a click changes it, of the island loaded or of the new one</source>
        <translation>Das Klima (%1 oder %2); ein Klick wechselt es, bei der geladenen Insel wie bei der neuen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The picture of the new island; a click changes the climate too</source>
        <translation>Das Bild der neuen Insel; ein Klick wechselt ebenfalls das Klima</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>A texture the island uses; with &quot;%1&quot; on, a click shows where it lies on the map</source>
        <translation>Eine Textur, die die Insel verwendet; ist „%1“ eingeschaltet, zeigt ein Klick, wo sie auf der Karte liegt</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <location filename="../src/app/mainwindow.cpp" line="+594"/>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <location filename="../src/app/tableediting.cpp" line="+80"/>
        <location line="+22"/>
        <source>Choose a row of the element to delete</source>
        <translation>Wählen Sie eine Zeile des Elements, das gelöscht werden soll</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Choose a row of the element to duplicate</source>
        <translation>Wählen Sie eine Zeile des Elements, das dupliziert werden soll</translation>
    </message>
</context>
</TS>
