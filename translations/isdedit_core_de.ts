<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>isd</name>
    <message>
        <location filename="../src/island/check.cpp" line="+106"/>
        <source>%1 row %2 (HID %3)</source>
        <translation>%1 Zeile %2 (HID %3)</translation>
    </message>
    <message>
        <location line="+166"/>
        <source>element %1 has %2 corner; a polygon needs at least %3</source>
        <translation>Element %1 hat %2 Ecke; ein Polygon braucht mindestens %3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>element %1 has %2 corners; a polygon needs at least %3</source>
        <translation>Element %1 hat %2 Ecken; ein Polygon braucht mindestens %3</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>element %1 has %2 point; a line needs at least %3</source>
        <translation>Element %1 hat %2 Punkt; eine Linie braucht mindestens %3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>element %1 has %2 points; a line needs at least %3</source>
        <translation>Element %1 hat %2 Punkte; eine Linie braucht mindestens %3</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>the snap partner is for HID %1, which is no object&apos;s HID</source>
        <translation>der Snap-Partner gilt für HID %1, doch kein Objekt hat diese HID</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the name is for HID %1, which is no object&apos;s HID</source>
        <translation>der Name gilt für HID %1, doch kein Objekt hat diese HID</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>the neighbour count %1 disagrees with the %2 neighbours listed</source>
        <translation>die Nachbarzahl %1 passt nicht zu den %2 aufgeführten Nachbarn</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>the group&apos;s count %1 disagrees with the %2 HIDs listed</source>
        <translation>die Anzahl %1 der Gruppe passt nicht zu den %2 aufgeführten HIDs</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>column %1: %2</source>
        <translation>Spalte %1: %2</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>position x %1, y %2 (tiles) is outside the island (0 to %3, 0 to %4)</source>
        <translation>Position x %1, y %2 (Kacheln) liegt außerhalb der Insel (0 bis %3, 0 bis %4)</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>GUID %1 is not in the GUID list</source>
        <translation>GUID %1 steht nicht in der GUID-Liste</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>the name of HID %1 is empty</source>
        <translation>der Name von HID %1 ist leer</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>the construction record has no name</source>
        <translation>der Bauwerksdatensatz hat keinen Namen</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>row %1 belongs to no element: the first row of an element (%2 filled) must come first</source>
        <translation>Zeile %1 gehört zu keinem Element: die erste Zeile eines Elements (%2 ausgefüllt) muss vorangehen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>rows %1 to %2 belong to no element: the first row of an element (%3 filled) must come first</source>
        <translation>Zeilen %1 bis %2 gehören zu keinem Element: die erste Zeile eines Elements (%3 ausgefüllt) muss vorangehen</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>river %1 has no course point: its first row holds no position</source>
        <translation>Fluss %1 hat keinen Verlaufspunkt: seine erste Zeile enthält keine Position</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>neighbour %1 names no street point (there is only point 0)</source>
        <translation>Nachbar %1 bezeichnet keinen Straßenpunkt (es gibt nur Punkt 0)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>neighbour %1 names no street point (the points are numbered 0 to %2)</source>
        <translation>Nachbar %1 bezeichnet keinen Straßenpunkt (die Punkte sind von 0 bis %2 nummeriert)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>neighbours %1 name no street point (there is only point 0)</source>
        <translation>Nachbarn %1 bezeichnen keinen Straßenpunkt (es gibt nur Punkt 0)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>neighbours %1 name no street point (the points are numbered 0 to %2)</source>
        <translation>Nachbarn %1 bezeichnen keinen Straßenpunkt (die Punkte sind von 0 bis %2 nummeriert)</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>member %1 is no object&apos;s HID</source>
        <translation>Mitglied %1 ist keine HID eines Objekts</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>members %1 are no object&apos;s HID</source>
        <translation>Mitglieder %1 sind keine HIDs von Objekten</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>HID %1 is also the HID of %2</source>
        <translation>HID %1 ist auch die HID von %2</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>stands exactly where %1 stands, with the same GUID %2</source>
        <translation>steht genau dort, wo %1 steht, mit derselben GUID %2</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>texture %1 is not in the texture list</source>
        <translation>Textur %1 steht nicht in der Texturliste</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>textures %1 are not in the texture list</source>
        <translation>Texturen %1 stehen nicht in der Texturliste</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>the header&apos;s width and height are %1 and %2; an island needs at least 1 by 1 tiles to be written</source>
        <translation>Breite und Höhe im Dateikopf sind %1 und %2; eine Insel braucht mindestens 1 mal 1 Kacheln, um geschrieben zu werden</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the header says %1 by %2 tiles, but the rasters hold at most %3 by %3: the tiles beyond are written with height 0</source>
        <translation>der Dateikopf nennt %1 mal %2 Kacheln, die Raster fassen aber höchstens %3 mal %3: die Kacheln darüber hinaus werden mit Höhe 0 geschrieben</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>the height map in the file holds %1 heights (taken as %2 by %2), the header says %3 by %4: it is written with the header&apos;s size, cut or filled with 0</source>
        <translation>die Höhenkarte in der Datei enthält %1 Höhen (gelesen als %2 mal %2), der Dateikopf nennt %3 mal %4: sie wird in der Größe aus dem Dateikopf geschrieben, gekürzt oder mit 0 aufgefüllt</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>the path-blocker grid in the file holds %1 bytes, the header&apos;s %2 by %3 tiles need %4: it is read and written with the header&apos;s size</source>
        <translation>das Wegblocker-Raster in der Datei enthält %1 Bytes, die %2 mal %3 Kacheln des Dateikopfs brauchen %4: es wird in der Größe aus dem Dateikopf gelesen und geschrieben</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>path-blocker layer %1 has %2 cell above 3, which the file&apos;s 2 bits cannot hold (the first at x %3, y %4)</source>
        <translation>Wegblocker-Ebene %1 hat %2 Zelle über 3, was die 2 Bits der Datei nicht fassen können (die erste bei x %3, y %4)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>path-blocker layer %1 has %2 cells above 3, which the file&apos;s 2 bits cannot hold (the first at x %3, y %4)</source>
        <translation>Wegblocker-Ebene %1 hat %2 Zellen über 3, was die 2 Bits der Datei nicht fassen können (die erste bei x %3, y %4)</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>the texture block has a chunk map of %1 by %2 chunks and %3 elements; an island of %4 by %5 tiles has %6 by %7 chunks of 16 tiles</source>
        <translation>der Texturblock hat eine Chunk-Karte von %1 mal %2 Chunks und %3 Elemente; eine Insel von %4 mal %5 Kacheln hat %6 mal %7 Chunks zu je 16 Kacheln</translation>
    </message>
    <message>
        <location filename="../src/island/csvimport.cpp" line="+19"/>
        <source>%1, record %2</source>
        <translation>%1, Datensatz %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1, record %2, column &quot;%3&quot;</source>
        <translation>%1, Datensatz %2, Spalte &quot;%3&quot;</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+430"/>
        <location filename="../src/island/editrules.cpp" line="+659"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="-414"/>
        <source>field %1</source>
        <translation>Feld %1</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>a quoted field is not closed before the end of the file</source>
        <translation>ein Feld in Anführungszeichen wird vor dem Ende der Datei nicht geschlossen</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>characters follow the closing double quote of the field</source>
        <translation>auf das schließende Anführungszeichen des Felds folgen weitere Zeichen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>a double quote in a field that is not quoted</source>
        <translation>ein Anführungszeichen in einem Feld, das nicht in Anführungszeichen steht</translation>
    </message>
    <message>
        <location line="+130"/>
        <source>%1 is no entry of the GUID list, so the type&apos;s GUID is not known (the file holds a type&apos;s GUID only by its name)</source>
        <translation>%1 ist kein Eintrag der GUID-Liste, daher ist die GUID des Typs unbekannt (die Datei enthält die GUID eines Typs nur über seinen Namen)</translation>
    </message>
    <message>
        <location line="+114"/>
        <source>the row belongs to the element that begins at record %1 of the exported table, whose first row the file leaves out or changes; the row would join the element above, and it cannot begin an element of its own (a coast line&apos;s first point holds no direction). Keep the element&apos;s first row, or leave out all of its rows</source>
        <translation>die Zeile gehört zu dem Element, das bei Datensatz %1 der exportierten Tabelle beginnt und dessen erste Zeile die Datei weglässt oder ändert; die Zeile würde sich dem Element darüber anschließen und kann kein eigenes Element beginnen (der erste Punkt einer Küstenlinie hat keine Richtung). Behalten Sie die erste Zeile des Elements, oder lassen Sie alle seine Zeilen weg</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>the row belongs to the element that begins at record %1 of the exported table, whose first row the file leaves out or changes; the row would join the element above, and it cannot begin an element of its own. Keep the element&apos;s first row, or leave out all of its rows</source>
        <translation>die Zeile gehört zu dem Element, das bei Datensatz %1 der exportierten Tabelle beginnt und dessen erste Zeile die Datei weglässt oder ändert; die Zeile würde sich dem Element darüber anschließen und kann kein eigenes Element beginnen. Behalten Sie die erste Zeile des Elements, oder lassen Sie alle seine Zeilen weg</translation>
    </message>
    <message>
        <location line="+90"/>
        <source>the file is empty; its first record holds the column titles</source>
        <translation>die Datei ist leer; ihr erster Datensatz enthält die Spaltentitel</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 is no column title of %2, which has %3 columns</source>
        <translation>%1 ist kein Spaltentitel von %2; die Tabelle hat %3 Spalten</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the column title is missing</source>
        <translation>der Spaltentitel fehlt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the title %1 stands where &quot;%2&quot; belongs</source>
        <translation>der Titel %1 steht dort, wo &quot;%2&quot; hingehört</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>the record has %1 fields for the %2 columns of the table</source>
        <translation>der Datensatz hat %1 Felder für die %2 Spalten der Tabelle</translation>
    </message>
    <message>
        <location line="+46"/>
        <location line="+43"/>
        <source>Import table</source>
        <translation>Tabelle importieren</translation>
    </message>
    <message>
        <location filename="../src/island/editrules.cpp" line="-249"/>
        <source>%1: is computed from %2; edit that cell instead</source>
        <translation>%1: wird aus %2 berechnet; bearbeiten Sie stattdessen diese Zelle</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1: is the element&apos;s number, which follows the order of the rows</source>
        <translation>%1: ist die Nummer des Elements, die sich aus der Reihenfolge der Zeilen ergibt</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: shows the texture records, which follow the loaded file</source>
        <translation>%1: zeigt die Texturdatensätze, die sich aus der geladenen Datei ergeben</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1: lists the HIDs of the object tables (12 to 15), the snap partners (17) and the object names (18); edit those instead</source>
        <translation>%1: listet die HIDs der Objekttabellen (12 bis 15), der Snap-Partner (17) und der Objektnamen (18); bearbeiten Sie stattdessen diese</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: is computed from the other cells of its row</source>
        <translation>%1: wird aus den übrigen Zellen der Zeile berechnet</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>%1 is too small: the smallest whole number here is %2</source>
        <translation>%1 ist zu klein: die kleinste ganze Zahl hier ist %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 is too large: the largest whole number here is %2</source>
        <translation>%1 ist zu groß: die größte ganze Zahl hier ist %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 is longer than %2 characters, more than the reader takes</source>
        <translation>%1 ist länger als %2 Zeichen, mehr als beim Einlesen übernommen wird</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 is not a number (decimal separator &quot;%2&quot;)</source>
        <translation>%1 ist keine Zahl (Dezimaltrennzeichen &quot;%2&quot;)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 is beyond the range of a single-precision number</source>
        <translation>%1 liegt außerhalb des Bereichs einer Zahl einfacher Genauigkeit</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+9"/>
        <source>%1 is not a whole number from %2 to %3</source>
        <translation>%1 ist keine ganze Zahl von %2 bis %3</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 is below 0: an AI point with a negative ID ends the list when read</source>
        <translation>%1 ist kleiner als 0: ein KI-Punkt mit negativer ID beendet beim Einlesen die Liste</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1 is not a whole number (64-bit)</source>
        <translation>%1 ist keine ganze Zahl (64 Bit)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 is not a whole number</source>
        <translation>%1 ist keine ganze Zahl</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 is not a list of whole numbers separated by &quot;,&quot;</source>
        <translation>%1 ist keine Liste ganzer Zahlen, getrennt durch &quot;,&quot;</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>%1 is empty; the element needs a name</source>
        <translation>%1 ist leer; das Element braucht einen Namen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 holds &quot;&lt;&quot;, which would end the value in the file</source>
        <translation>%1 enthält &quot;&lt;&quot;, was den Wert in der Datei beenden würde</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 holds &quot;CDATA[&quot;, which the reader would take for a data block</source>
        <translation>%1 enthält &quot;CDATA[&quot;, was beim Einlesen für einen Datenblock gehalten würde</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 is a name of one character, which the reader takes for no name</source>
        <translation>%1 ist ein Name aus nur einem Zeichen, der beim Einlesen als fehlender Name gilt</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 holds &quot;***&quot;, which marks a surf line without a name</source>
        <translation>%1 enthält &quot;***&quot;, was eine Brandungslinie ohne Namen kennzeichnet</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 would not be written: this row holds no value in this column</source>
        <translation>%1 würde nicht geschrieben: diese Zeile hat in dieser Spalte keinen Wert</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 cannot be edited</source>
        <translation>%1 kann nicht bearbeitet werden</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>%1, row %2, column %3</source>
        <translation>%1, Zeile %2, Spalte %3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1, row %2, column %3 &quot;%4&quot;</source>
        <translation>%1, Zeile %2, Spalte %3 &quot;%4&quot;</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 is not a section table</source>
        <translation>%1 ist keine Abschnittstabelle</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: there is no such row</source>
        <translation>%1: diese Zeile gibt es nicht</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: there is no such column</source>
        <translation>%1: diese Spalte gibt es nicht</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1: tells what kind of row this is and which rows form an element; insert or delete rows instead</source>
        <translation>%1: gibt an, welche Art von Zeile dies ist und welche Zeilen ein Element bilden; fügen Sie stattdessen Zeilen ein oder löschen Sie Zeilen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: the writer leaves this row out of the file</source>
        <translation>%1: diese Zeile wird beim Schreiben nicht in die Datei übernommen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: this row holds no value in this column; the writer writes nothing from it</source>
        <translation>%1: diese Zeile hat in dieser Spalte keinen Wert; beim Schreiben wird daraus nichts übernommen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1: is computed</source>
        <translation>%1: wird berechnet</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>the writer leaves this row out of the file</source>
        <translation>diese Zeile wird beim Schreiben nicht in die Datei übernommen</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>%1: rows %2 (records %3 of the table&apos;s file) are the blocks of one harbour and show its one reserved HID, but hold %4 and %5; give them one text</source>
        <translation>%1: die Zeilen %2 (Datensätze %3 in der Datei der Tabelle) sind die Blöcke eines Hafens und zeigen dessen einzige reservierte HID, enthalten aber %4 und %5; geben Sie ihnen denselben Text</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>(the blocks of a harbour show its one reserved HID, which the file holds only with the harbour&apos;s &quot;BR&quot; row)</source>
        <translation>(die Blöcke eines Hafens zeigen dessen einzige reservierte HID, die die Datei nur bei der &quot;BR&quot;-Zeile des Hafens speichert)</translation>
    </message>
    <message>
        <location filename="../src/island/edits.cpp" line="+93"/>
        <source>%1: the edit would change what kind of row this is and which rows form an element; insert or delete rows instead</source>
        <translation>%1: die Änderung würde ändern, welche Art von Zeile dies ist und welche Zeilen ein Element bilden; fügen Sie stattdessen Zeilen ein oder löschen Sie Zeilen</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>%1 has no row %2</source>
        <translation>%1 hat keine Zeile %2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1, row %2 belongs to no element: it stands before the table&apos;s first element</source>
        <translation>%1, Zeile %2 gehört zu keinem Element: sie steht vor dem ersten Element der Tabelle</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>%1 has %2 columns; new row %3 has %4</source>
        <translation>%1 hat %2 Spalten; die neue Zeile %3 hat %4</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>%1: %2 is not a position that can be moved</source>
        <translation>%1: %2 ist keine Position, die sich verschieben lässt</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1: the position would leave the range of 64-bit file units</source>
        <translation>%1: die Position würde den Bereich der 64-Bit-Dateieinheiten verlassen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1: %2 cannot be written</source>
        <translation>%1: %2 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <location line="+90"/>
        <source>the height map</source>
        <translation>Höhenkarte</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>path-blocker layer A</source>
        <translation>Wegblocker-Ebene A</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>path-blocker layer B</source>
        <translation>Wegblocker-Ebene B</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+187"/>
        <source>%1 is not edited: the HID list follows the object tables</source>
        <translation>%1 wird nicht bearbeitet: die HID-Liste ergibt sich aus den Objekttabellen</translation>
    </message>
    <message>
        <location line="-175"/>
        <source>Edit cell</source>
        <translation>Zelle bearbeiten</translation>
    </message>
    <message>
        <location line="+17"/>
        <location filename="../src/island/pointedits.cpp" line="+366"/>
        <source>%1 has no elements to insert</source>
        <translation>%1 hat keine Elemente, die sich einfügen lassen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1: a new element goes before the first row of an element or after the last row, not before row %2</source>
        <translation>%1: ein neues Element kommt vor die erste Zeile eines Elements oder hinter die letzte Zeile, nicht vor Zeile %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <location filename="../src/island/pointedits.cpp" line="+40"/>
        <source>Insert element</source>
        <translation>Element einfügen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 has no elements to add</source>
        <translation>%1 hat keine Elemente, die sich hinzufügen lassen</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Add element</source>
        <translation>Element hinzufügen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 has no elements to duplicate</source>
        <translation>%1 hat keine Elemente, die sich duplizieren lassen</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Duplicate element</source>
        <translation>Element duplizieren</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 has no elements to delete</source>
        <translation>%1 hat keine Elemente, die sich löschen lassen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Delete element</source>
        <translation>Element löschen</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+6"/>
        <source>%1 has no positions</source>
        <translation>%1 hat keine Positionen</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>Move element</source>
        <translation>Element verschieben</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Move point</source>
        <translation>Punkt verschieben</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 has no points</source>
        <translation>%1 hat keine Punkte</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>%1, row %2: the element has no list of points; insert an element instead</source>
        <translation>%1, Zeile %2: das Element hat keine Punktliste; fügen Sie stattdessen ein Element ein</translation>
    </message>
    <message>
        <location line="+18"/>
        <location filename="../src/island/pointedits.cpp" line="-123"/>
        <source>Insert point</source>
        <translation>Punkt einfügen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 cannot take rows</source>
        <translation>%1 kann keine Zeilen aufnehmen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 has no rows %2 to %3</source>
        <translation>%1 hat keine Zeilen %2 bis %3</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+16"/>
        <source>Replace rows</source>
        <translation>Zeilen ersetzen</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>%1 shows the %2 texture elements of the island; rows cannot be added or removed</source>
        <translation>%1 zeigt die %2 Texturelemente der Insel; Zeilen lassen sich weder hinzufügen noch entfernen</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>The cells %1,%2 to %3,%4 of %5 are not all on the island of %6 by %7 cells</source>
        <translation>Die Zellen %1,%2 bis %3,%4 (%5) liegen nicht alle auf der Insel von %6 mal %7 Zellen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The change of %1 has %2 values for %3 cells</source>
        <translation>Die Änderung (%1) hat %2 Werte für %3 Zellen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>A cell of %1 holds 0 to 3, not %2</source>
        <translation>Eine Zelle (%1) fasst 0 bis 3, nicht %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Paint heights</source>
        <translation>Höhen malen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paint path blockers</source>
        <translation>Wegblocker malen</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>The lowest and highest height follow the height map; paint the heights instead</source>
        <translation>Die niedrigste und die höchste Höhe ergeben sich aus der Höhenkarte; malen Sie stattdessen die Höhen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Change climate</source>
        <translation>Klima ändern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Change difficulty</source>
        <translation>Schwierigkeitsgrad ändern</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 lists the HIDs of the object tables, the snap partners and the object names; edit those instead</source>
        <translation>%1 listet die HIDs der Objekttabellen, der Snap-Partner und der Objektnamen; bearbeiten Sie stattdessen diese</translation>
    </message>
    <message>
        <location filename="../src/island/hidlist.cpp" line="+198"/>
        <source>No HID is free for a new object: the largest HID in use is %1, the largest a file can hold</source>
        <translation>Für ein neues Objekt ist keine HID frei: die größte vergebene HID ist %1, die größte, die eine Datei fassen kann</translation>
    </message>
    <message>
        <location filename="../src/island/naturebrush.cpp" line="+188"/>
        <source>the nature brush paints %1 or %2, not %3</source>
        <translation>der Naturpinsel malt in %1 oder %2, nicht in %3</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the weight of GUID %1 must be 0 or more</source>
        <translation>das Gewicht von GUID %1 muss 0 oder mehr sein</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>no GUID is chosen to plant</source>
        <translation>es ist keine GUID zum Pflanzen gewählt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the weights of the GUIDs to plant must not all be 0</source>
        <translation>die Gewichte der zu pflanzenden GUIDs dürfen nicht alle 0 sein</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the density must be 0 to %1 objects per 100 tiles</source>
        <translation>die Dichte muss 0 bis %1 Objekte je 100 Kacheln betragen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the spacing must be 0 to %1 tiles</source>
        <translation>der Abstand muss 0 bis %1 Kacheln betragen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the lowest variation is above the highest</source>
        <translation>die kleinste Variation liegt über der größten</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the scale must be a number of 0 or more</source>
        <translation>die Skalierung muss eine Zahl von 0 oder mehr sein</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the lowest scale is above the highest</source>
        <translation>die kleinste Skalierung liegt über der größten</translation>
    </message>
    <message>
        <location line="+235"/>
        <source>Paint nature: %1</source>
        <translation>Natur malen: %1</translation>
    </message>
    <message>
        <location line="+125"/>
        <source>Erase nature: %1</source>
        <translation>Natur entfernen: %1</translation>
    </message>
    <message>
        <location filename="../src/island/pointedits.cpp" line="-195"/>
        <source>%1, row %2</source>
        <translation>%1, Zeile %2</translation>
    </message>
    <message>
        <location line="+136"/>
        <source>%1 is no point of a line or polygon; delete the element instead</source>
        <translation>%1 ist kein Punkt einer Linie oder eines Polygons; löschen Sie stattdessen das Element</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1: the point is not removed, a polygon keeps at least %2 corners; delete the whole element instead</source>
        <translation>%1: der Punkt wird nicht entfernt, ein Polygon behält mindestens %2 Ecken; löschen Sie stattdessen das ganze Element</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: the point is not removed, it keeps at least %2 point; delete the whole element instead</source>
        <translation>%1: der Punkt wird nicht entfernt, es bleibt mindestens %2 Punkt; löschen Sie stattdessen das ganze Element</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: the point is not removed, it keeps at least %2 points; delete the whole element instead</source>
        <translation>%1: der Punkt wird nicht entfernt, es bleiben mindestens %2 Punkte; löschen Sie stattdessen das ganze Element</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Delete point</source>
        <translation>Punkt löschen</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 is no point of a line or polygon; insert an element instead</source>
        <translation>%1 ist kein Punkt einer Linie oder eines Polygons; fügen Sie stattdessen ein Element ein</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 has no position to insert a point beside</source>
        <translation>%1 hat keine Position, neben der sich ein Punkt einfügen ließe</translation>
    </message>
    <message>
        <location filename="../src/island/readback.cpp" line="+90"/>
        <source>%1, rows %2 to %3 cannot be written: %4</source>
        <translation>%1, Zeilen %2 bis %3 lassen sich nicht schreiben: %4</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1, rows %2 to %3 would not read back: %4</source>
        <translation>%1, Zeilen %2 bis %3 ließen sich nicht wieder einlesen: %4</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>%1, rows %2 to %3: written and read again they give %4 rows instead of %5; the rows do not form whole elements as the file stores them</source>
        <translation>%1, Zeilen %2 bis %3: geschrieben und wieder eingelesen ergeben sie %4 Zeilen statt %5; die Zeilen bilden keine ganzen Elemente, wie die Datei sie speichert</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1: %2 would be read back as %3</source>
        <translation>%1: %2 würde als %3 wieder eingelesen</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>%1: the edit would change this cell of another row: %2 would be read back as %3%4</source>
        <translation>%1: die Änderung würde diese Zelle einer anderen Zeile ändern: %2 würde als %3 wieder eingelesen%4</translation>
    </message>
</context>
</TS>
