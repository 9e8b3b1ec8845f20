<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CompareWindow</name>
    <message>
        <location filename="../src/views/comparewindow.cpp" line="+31"/>
        <source>Rows before the first element</source>
        <translation>Zeilen vor dem ersten Element</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Element %1</source>
        <translation>Element %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Element %1 (%2)</source>
        <translation>Element %1 (%2)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>row %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>rows %1 to %2</source>
        <translation>Zeilen %1 bis %2</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Column %1: %2</source>
        <translation>Spalte %1: %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Column &quot;%1&quot;: %2</source>
        <translation>Spalte „%1“: %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Row %1 column %2: %3</source>
        <translation>Zeile %1, Spalte %2: %3</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Row %1 column &quot;%2&quot;: %3</source>
        <translation>Zeile %1, Spalte „%2“: %3</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Double click: show it in the open island</source>
        <translation>Doppelklick: in der geöffneten Insel zeigen</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Compare</source>
        <translation>Vergleich</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The open island has been edited since this comparison; its rows may have moved.</source>
        <translation>Die geöffnete Insel wurde seit diesem Vergleich bearbeitet; ihre Zeilen können sich verschoben haben.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Compare again</source>
        <translation>Erneut vergleichen</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>The island compared with has been replaced.</source>
        <translation>Die verglichene Insel wurde durch eine andere ersetzt.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Compare - %1</source>
        <translation>Vergleich - %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 cannot be read: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The open island and %1 hold the same island.</source>
        <translation>Die geöffnete Insel und %1 enthalten dieselbe Insel.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>From %1 to the open island:</source>
        <translation>Von %1 zur geöffneten Insel:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Format differences only</source>
        <translation>Nur Formatunterschiede</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Header and climate</source>
        <translation>Kopfdaten und Klima</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Rasters</source>
        <translation>Raster</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%1: %n cells changed, x %2 to %3, y %4 to %5</source>
        <translation>
            <numerusform>%1: %n Zelle geändert, x %2 bis %3, y %4 bis %5</numerusform>
            <numerusform>%1: %n Zellen geändert, x %2 bis %3, y %4 bis %5</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Textures</source>
        <translation>Texturen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Texture element %1: %2</source>
        <translation>Texturelement %1: %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Texture element %1: %2 %3</source>
        <translation>Texturelement %1: %2 %3</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>%1 added, %2 removed, %3 changed; the elements stand in another order</source>
        <translation>%1 hinzugefügt, %2 entfernt, %3 geändert; die Elemente stehen in anderer Reihenfolge</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 added, %2 removed, %3 changed</source>
        <translation>%1 hinzugefügt, %2 entfernt, %3 geändert</translation>
    </message>
    <message numerus="yes">
        <location line="+11"/>
        <source>... and %n more</source>
        <translation>
            <numerusform>... und %n weiteres Element</numerusform>
            <numerusform>... und %n weitere Elemente</numerusform>
        </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 added (%2)</source>
        <translation>%1 hinzugefügt (%2)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 removed (%2 of the file compared with)</source>
        <translation>%1 entfernt (%2 der verglichenen Datei)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 changed (%2)</source>
        <translation>%1 geändert (%2)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Row %1 added</source>
        <translation>Zeile %1 hinzugefügt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Row %1 of the file compared with removed</source>
        <translation>Zeile %1 der verglichenen Datei entfernt</translation>
    </message>
</context>
<context>
    <name>FindWindow</name>
    <message>
        <location filename="../src/views/findwindow.cpp" line="+30"/>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>HID, ID, GUID number or name, name or any text</source>
        <translation>HID, ID, GUID-Nummer oder -Name, Name oder beliebiger Text</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>What to find in every table: a whole number finds that HID, ID or GUID; any text finds GUID names, names and cells that contain it (A and a alike). Enter shows the first result, F3 and Shift+F3 step through them.</source>
        <translation>Was in allen Tabellen gesucht wird: Eine ganze Zahl findet diese HID, ID oder GUID; jeder Text findet GUID-Namen, Namen und Zellen, die ihn enthalten (Groß- und Kleinschreibung gleich). Enter zeigt das erste Ergebnis, F3 und Umschalt+F3 blättern durch die Ergebnisse.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Table</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Row</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Found in</source>
        <translation>Gefunden in</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Enter or a double click shows the row and locates it</source>
        <translation>Enter oder ein Doppelklick zeigt die Zeile und markiert sie auf der Karte</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>Nothing found.</source>
        <translation>Nichts gefunden.</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>More rows match; the first %n are shown.</source>
        <translation>
            <numerusform>Weitere Zeilen passen; nur die erste wird angezeigt.</numerusform>
            <numerusform>Weitere Zeilen passen; die ersten %n werden angezeigt.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1 row found.</source>
        <translation>1 Zeile gefunden.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n rows found.</source>
        <translation>
            <numerusform>%n Zeile gefunden.</numerusform>
            <numerusform>%n Zeilen gefunden.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+61"/>
        <source>cell &quot;%1&quot;</source>
        <translation>Zelle „%1“</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>name of this object</source>
        <translation>Name dieses Objekts</translation>
    </message>
</context>
<context>
    <name>GoToDialog</name>
    <message>
        <location filename="../src/views/gotodialog.cpp" line="+27"/>
        <source>Go to</source>
        <translation>Gehe zu</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Tile position on the island:</source>
        <translation>Kachelposition auf der Insel:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>x: tiles east of the west edge</source>
        <translation>x: Kacheln östlich des Westrands</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>y: tiles north of the south edge</source>
        <translation>y: Kacheln nördlich des Südrands</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;x</source>
        <translation>&amp;x</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;y</source>
        <translation>&amp;y</translation>
    </message>
</context>
<context>
    <name>GuideWindow</name>
    <message>
        <location filename="../src/views/helpwindows.cpp" line="+242"/>
        <source>User guide</source>
        <translation>Benutzerhandbuch</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>&lt;p&gt;The user guide was not found. It is looked for in:&lt;/p&gt;&lt;ul&gt;%1&lt;/ul&gt;</source>
        <translation>&lt;p&gt;Das Benutzerhandbuch wurde nicht gefunden. Es wird gesucht in:&lt;/p&gt;&lt;ul&gt;%1&lt;/ul&gt;</translation>
    </message>
</context>
<context>
    <name>HeightBrushTool</name>
    <message>
        <location filename="../src/views/brushtools.cpp" line="+65"/>
        <source>Smooth heights</source>
        <translation>Höhen glätten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paint heights</source>
        <translation>Höhen malen</translation>
    </message>
</context>
<context>
    <name>KeyboardHelpWindow</name>
    <message>
        <location filename="../src/views/helpwindows.cpp" line="-255"/>
        <source>Every window</source>
        <translation>Alle Fenster</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>What it does</source>
        <translation>Wirkung</translation>
    </message>
    <message>
        <location line="+54"/>
        <location line="+3"/>
        <location line="+3"/>
        <location line="+5"/>
        <location line="+3"/>
        <location line="+3"/>
        <location line="+3"/>
        <source>Main window</source>
        <translation>Hauptfenster</translation>
    </message>
    <message>
        <location line="-19"/>
        <source>Click on a table row</source>
        <translation>Klick auf eine Tabellenzeile</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Locates the row&apos;s element on the map</source>
        <translation>Zeigt das Element der Zeile auf der Karte</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Double click, F2 or typing in a cell</source>
        <translation>Doppelklick, F2 oder Tippen in einer Zelle</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Edits the cell</source>
        <translation>Bearbeitet die Zelle</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Right click on a table</source>
        <translation>Rechtsklick auf eine Tabelle</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Opens the table&apos;s menu: &quot;Tabelle abspeichern...&quot; and the element commands</source>
        <translation>Öffnet das Menü der Tabelle: „Tabelle abspeichern...“ und die Elementbefehle</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Click on the climate panel</source>
        <translation>Klick auf das Klimafeld</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Changes the island&apos;s climate</source>
        <translation>Ändert das Klima der Insel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Click on a texture panel</source>
        <translation>Klick auf ein Texturfeld</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shows that texture over the island</source>
        <translation>Zeigt diese Textur über die ganze Insel</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+17"/>
        <source>Drop an .isd file</source>
        <translation>Eine .isd-Datei ablegen</translation>
    </message>
    <message>
        <location line="-16"/>
        <location line="+17"/>
        <source>Opens the island</source>
        <translation>Öffnet die Insel</translation>
    </message>
    <message>
        <location line="-15"/>
        <source>Drop a PNG on &quot;Neue Insel erstellen&quot;</source>
        <translation>Ein PNG-Bild auf „Neue Insel erstellen“ ablegen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Starts a new island from the picture</source>
        <translation>Beginnt eine neue Insel aus dem Bild</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+3"/>
        <location line="+4"/>
        <location line="+4"/>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>Right-drag</source>
        <translation>Ziehen mit der rechten Maustaste</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Draws a square and opens the zoom window on it</source>
        <translation>Zieht ein Quadrat auf und öffnet darauf das Zoomfenster</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Mouse over the map</source>
        <translation>Maus über der Karte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shows the position (x east, y north) and the height</source>
        <translation>Zeigt die Position (x Ost, y Nord) und die Höhe</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Click (texture switch on, no structure chosen)</source>
        <translation>Klick (Texturschalter an, keine Struktur gewählt)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shows the textures of the field in the texture viewer</source>
        <translation>Zeigt die Texturen des Feldes in der Texturansicht</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+4"/>
        <location line="+3"/>
        <location line="+3"/>
        <location line="+5"/>
        <location line="+3"/>
        <location line="+3"/>
        <location line="+3"/>
        <location line="+3"/>
        <location line="+3"/>
        <source>Zoom window</source>
        <translation>Zoomfenster</translation>
    </message>
    <message>
        <location line="-29"/>
        <source>Click</source>
        <translation>Klick</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Selects the element under the mouse (its values in Dateneingabe)</source>
        <translation>Wählt das Element unter der Maus (seine Werte in Dateneingabe)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Drag a point</source>
        <translation>Einen Punkt ziehen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Moves the point</source>
        <translation>Verschiebt den Punkt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Shift+drag</source>
        <translation>Umschalt+Ziehen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Moves the whole element</source>
        <translation>Verschiebt das ganze Element</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ctrl+click</source>
        <translation>Strg+Klick</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Adds a point after the selected one of a line or polygon, or a new element</source>
        <translation>Fügt hinter dem gewählten Punkt einer Linie oder eines Polygons einen Punkt ein, sonst ein neues Element</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Delete</source>
        <translation>Entf</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Removes the selected element</source>
        <translation>Entfernt das gewählte Element</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Drag with the brush on (HeightMap)</source>
        <translation>Ziehen mit eingeschaltetem Pinsel (HeightMap)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paints heights toward &quot;Height&quot;</source>
        <translation>Malt Höhen in Richtung „Height“</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Shift+drag with the brush on (HeightMap)</source>
        <translation>Umschalt+Ziehen mit eingeschaltetem Pinsel (HeightMap)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Smooths the heights</source>
        <translation>Glättet die Höhen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Drag with the brush on (PathBlocker A or B)</source>
        <translation>Ziehen mit eingeschaltetem Pinsel (PathBlocker A oder B)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paints the path-blocker value &quot;Wert&quot;</source>
        <translation>Malt den Wegblocker-Wert „Wert“</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Move the area west, north, south or east by the step</source>
        <translation>Verschieben den Ausschnitt um die Schrittweite nach Westen, Norden, Süden oder Osten</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Hides the window (View &gt; Zoom window shows it again)</source>
        <translation>Blendet das Fenster aus (Ansicht &gt; Zoomfenster zeigt es wieder)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Enter in a field</source>
        <translation>Enter in einem Feld</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Writes the values into the chosen row</source>
        <translation>Schreibt die Werte in die gewählte Zeile</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+4"/>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Enter or double click on a result</source>
        <translation>Enter oder Doppelklick auf ein Ergebnis</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shows the row in its table and locates it on the map</source>
        <translation>Zeigt die Zeile in ihrer Tabelle und markiert sie auf der Karte</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Enter in the field</source>
        <translation>Enter im Suchfeld</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Searches and shows the first result</source>
        <translation>Sucht und zeigt das erste Ergebnis</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Keyboard and mouse</source>
        <translation>Tastatur und Maus</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Keys</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mouse and the keys of single controls</source>
        <translation>Maus und Tasten einzelner Bedienelemente</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Gesture</source>
        <translation>Geste</translation>
    </message>
</context>
<context>
    <name>NatureBrushPanel</name>
    <message>
        <location filename="../src/views/naturebrushpanel.cpp" line="+76"/>
        <source>Nature brush</source>
        <translation>Naturpinsel</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Drag in the zoom window to plant objects (Shift+drag erases)</source>
        <translation>Im Zoomfenster ziehen, um Objekte zu pflanzen (Umschalt+Ziehen entfernt sie)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Erase</source>
        <translation>Radieren</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A drag removes objects (Shift+drag plants)</source>
        <translation>Ziehen entfernt Objekte (Umschalt+Ziehen pflanzt)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>only these GUIDs</source>
        <translation>nur diese GUIDs</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Erasing removes only objects of the GUIDs below</source>
        <translation>Radieren entfernt nur Objekte der GUIDs unten</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>GUID</source>
        <translation>GUID</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Weight</source>
        <translation>Gewicht</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>A GUID of the GUID list, or its number</source>
        <translation>Eine GUID der GUID-Liste oder ihre Nummer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Diameter of the brush in tiles</source>
        <translation>Durchmesser des Pinsels in Kacheln</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Objects per 100 tiles, counting those already there</source>
        <translation>Objekte je 100 Kacheln, vorhandene mitgezählt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Least distance in tiles between two objects</source>
        <translation>Kleinster Abstand zwischen zwei Objekten in Kacheln</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Diameter</source>
        <translation>Durchmesser</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Density</source>
        <translation>Dichte</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Spacing</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Variation</source>
        <translation>Variation</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+4"/>
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>Scale</source>
        <translation>Skalierung</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Avoid water</source>
        <translation>Wasser meiden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Avoid build blockers</source>
        <translation>Baublocker meiden</translation>
    </message>
</context>
<context>
    <name>NatureBrushTool</name>
    <message>
        <location filename="../src/views/naturebrushtool.cpp" line="+44"/>
        <source>Erase nature</source>
        <translation>Natur entfernen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paint nature</source>
        <translation>Natur pflanzen</translation>
    </message>
</context>
<context>
    <name>PathBlockerBrushTool</name>
    <message>
        <location filename="../src/views/brushtools.cpp" line="+17"/>
        <source>Paint path blockers</source>
        <translation>Wegblocker malen</translation>
    </message>
</context>
<context>
    <name>ProblemsModel</name>
    <message>
        <location filename="../src/views/problemswindow.cpp" line="+22"/>
        <source>Island</source>
        <translation>Insel</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Severity</source>
        <translation>Schwere</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Table</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Row</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Column</source>
        <translation>Spalte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
</context>
<context>
    <name>ProblemsWindow</name>
    <message>
        <location line="+13"/>
        <source>Problems</source>
        <translation>Probleme</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>No island</source>
        <translation>Keine Insel</translation>
    </message>
</context>
<context>
    <name>TDisplayForm</name>
    <message>
        <location filename="../src/views/displayform.cpp" line="+179"/>
        <source>x (east) of the position under the mouse, in tiles</source>
        <translation>x (Ost) der Position unter der Maus, in Kacheln</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>y (north) of the position under the mouse, in tiles</source>
        <translation>y (Nord) der Position unter der Maus, in Kacheln</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Save map as picture...</source>
        <translation>Karte als Bild speichern...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save what the map shows as a PNG picture</source>
        <translation>Speichert, was die Karte zeigt, als PNG-Bild</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>background drawn from the heights</source>
        <translation>Hintergrund aus den Höhen gezeichnet</translation>
    </message>
    <message>
        <location line="+40"/>
        <location line="+8"/>
        <location line="+24"/>
        <location line="+4"/>
        <source>Save map as picture</source>
        <translation>Karte als Bild speichern</translation>
    </message>
    <message>
        <location line="-35"/>
        <source>The map cannot be drawn at this size.</source>
        <translation>Die Karte kann in dieser Größe nicht gezeichnet werden.</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Size of the picture in pixels (width and height):</source>
        <translation>Größe des Bildes in Pixeln (Breite und Höhe):</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>PNG picture *.png (*.png)</source>
        <translation>PNG-Bild *.png (*.png)</translation>
    </message>
</context>
<context>
    <name>TElementForm</name>
    <message>
        <location filename="../src/views/elementform.cpp" line="+261"/>
        <source>Dateneingabe, column %1 &quot;%2&quot;: &quot;%3&quot; is not a whole number (int)</source>
        <translation>Dateneingabe, Spalte %1 „%2“: „%3“ ist keine ganze Zahl (int)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Dateneingabe, column %1 &quot;%2&quot;: &quot;%3&quot; is not a whole number (int64)</source>
        <translation>Dateneingabe, Spalte %1 „%2“: „%3“ ist keine ganze Zahl (int64)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Dateneingabe, column %1 &quot;%2&quot;: &quot;%3&quot; is not a number (single)</source>
        <translation>Dateneingabe, Spalte %1 „%2“: „%3“ ist keine Zahl (single)</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Dateneingabe: choose a structure of elements on the page &quot;Editor&quot; (not a raster) to add an element</source>
        <translation>Dateneingabe: Zum Hinzufügen eines Elements auf der Seite „Editor“ eine Struktur aus Elementen wählen (kein Raster)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Dateneingabe: &quot;%1&quot;, &quot;%2&quot; is no position of %3</source>
        <translation>Dateneingabe: „%1“, „%2“ ist keine Position von %3</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Dateneingabe: select an element to change, or type Position X and Position Y (or click in the zoom window where it goes) to add one</source>
        <translation>Dateneingabe: Ein Element zum Ändern auswählen, oder zum Hinzufügen Position X und Position Y eingeben (oder im Zoomfenster an die gewünschte Stelle klicken)</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Path-blocker value painted by the brush (0 to 3)</source>
        <translation>Wegblocker-Wert, den der Pinsel malt (0 bis 3)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Brush: drag in the zoom window to paint (Shift+drag smooths heights)</source>
        <translation>Pinsel: im Zoomfenster ziehen, um zu malen (Umschalt+Ziehen glättet Höhen)</translation>
    </message>
</context>
<context>
    <name>TTextureForm</name>
    <message>
        <location filename="../src/views/textureform.cpp" line="+208"/>
        <source>&quot;%1&quot; is not a valid integer value</source>
        <translation>„%1“ ist kein gültiger ganzzahliger Wert</translation>
    </message>
</context>
<context>
    <name>TZoomForm</name>
    <message>
        <location filename="../src/views/zoomform.cpp" line="+264"/>
        <source>x (east) of the position under the mouse, in tiles</source>
        <translation>x (Ost) der Position unter der Maus, in Kacheln</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>y (north) of the position under the mouse, in tiles</source>
        <translation>y (Nord) der Position unter der Maus, in Kacheln</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Height of the tile under the mouse</source>
        <translation>Höhe der Kachel unter der Maus</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hides the zoom window (View &gt; Zoom window shows it again)</source>
        <translation>Blendet das Zoomfenster aus (Ansicht &gt; Zoomfenster zeigt es wieder)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Moves the area west by the step</source>
        <translation>Verschiebt den Ausschnitt um die Schrittweite nach Westen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Moves the area north by the step</source>
        <translation>Verschiebt den Ausschnitt um die Schrittweite nach Norden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Moves the area south by the step</source>
        <translation>Verschiebt den Ausschnitt um die Schrittweite nach Süden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Moves the area east by the step</source>
        <translation>Verschiebt den Ausschnitt um die Schrittweite nach Osten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Step of the buttons L, U, D and R, in tiles</source>
        <translation>Schrittweite der Knöpfe L, U, D und R, in Kacheln</translation>
    </message>
    <message>
        <location line="+103"/>
        <source>Zoomed.bmp cannot be written: %1</source>
        <translation>Zoomed.bmp kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Zoomed.bmp cannot be read: %1</source>
        <translation>Zoomed.bmp kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <location filename="../src/views/zoommenus.cpp" line="+55"/>
        <source>Error: the file cannot be read: %1</source>
        <translation>Fehler: Datei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Delete all elements of %1 on the island?</source>
        <translation>Alle Elemente von %1 auf der Insel löschen?</translation>
    </message>
</context>
</TS>
