<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>IslandDocument</name>
    <message>
        <location filename="../src/document/documentedits.cpp" line="+254"/>
        <location line="+31"/>
        <location line="+122"/>
        <source>Column %1 of the editor list has no place in a section table</source>
        <translation>Spalte %1 der Editorliste entspricht keiner Spalte einer Abschnittstabelle</translation>
    </message>
    <message>
        <location line="-137"/>
        <source>Taken, but %1 row %2: %3</source>
        <translation>Übernommen, aber %1 Zeile %2: %3</translation>
    </message>
    <message>
        <location line="+120"/>
        <source>Add element</source>
        <translation>Element hinzufügen</translation>
    </message>
</context>
<context>
    <name>IslandProblems</name>
    <message>
        <location filename="../src/document/problems.cpp" line="+38"/>
        <source>checking...</source>
        <translation>wird geprüft...</translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%n error</source>
        <translation>
            <numerusform>%n Fehler</numerusform>
            <numerusform>%n Fehler</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+0"/>
        <source>%n errors</source>
        <translation>
            <numerusform>%n Fehler</numerusform>
            <numerusform>%n Fehler</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n warning</source>
        <translation>
            <numerusform>%n Warnung</numerusform>
            <numerusform>%n Warnungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+0"/>
        <source>%n warnings</source>
        <translation>
            <numerusform>%n Warnung</numerusform>
            <numerusform>%n Warnungen</numerusform>
        </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1, %2</source>
        <comment>error count, warning count</comment>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>SectionTableModel</name>
    <message>
        <location filename="../src/document/tablemodels.cpp" line="+89"/>
        <source>The HID list follows the objects, snap partners and names</source>
        <translation>Die HID-Liste folgt den Objekten, Snap-Partnern und Namen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No island to edit</source>
        <translation>Keine Insel zum Bearbeiten</translation>
    </message>
</context>
</TS>
