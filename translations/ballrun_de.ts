<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Runwatch</name>
    <message>
        <source>Numbers:</source>
        <translation>Zahlen:</translation>
    </message>
    <message>
        <source>Number of iterations:</source>
        <translation>Anzahl Ziehungen:</translation>
    </message>
    <message>
        <source>Longest sequence identified:</source>
        <translation>Längste gefundene Folge:</translation>
    </message>
    <message>
        <source>after iteration no.</source>
        <translation>bei Ziehung Nr.</translation>
    </message>
    <message>
        <source>Probabilities</source>
        <translation>Wahrscheinlichkeiten</translation>
    </message>
    <message>
        <source>Sequence length</source>
        <translation>Folgenlänge</translation>
    </message>
    <message>
        <source>No. of Occurrences</source>
        <translation>Häufigkeit</translation>
    </message>
    <message>
        <source>Probability</source>
        <translation>Chance</translation>
    </message>
    <message>
        <source>1 in</source>
        <translation>1 zu</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Ste&amp;pped</source>
        <translation>&amp;Einzeln</translation>
    </message>
    <message>
        <source>&amp;Continuous</source>
        <translation>&amp;Fortlaufend</translation>
    </message>
    <message>
        <source>&amp;Step</source>
        <translation>&amp;Schritt</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>&amp;Anhalten</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <source>Confirm Reset</source>
        <translation>Zurücksetzen bestätigen</translation>
    </message>
    <message>
        <source>Are you sure?  This will reset all values.</source>
        <translation>Sind Sie sicher?  Dadurch werden alle Werte zurückgesetzt.</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Starten</translation>
    </message>
    <message>
        <source>Runwatch</source>
        <translation>Runwatch</translation>
    </message>
    <message>
        <source>Copy Results</source>
        <translation>Ergebnisse kopieren</translation>
    </message>
    <message>
        <source>Drawn number %1: %2</source>
        <translation>Gezogene Zahl %1: %2</translation>
    </message>
    <message>
        <source>Occurrences, length %1: %2</source>
        <translation>Häufigkeit, Länge %1: %2</translation>
    </message>
    <message>
        <source>Probability, length %1: 1 in %2</source>
        <translation>Chance, Länge %1: 1 zu %2</translation>
    </message>
    <message>
        <source>Number of iterations: %1</source>
        <translation>Anzahl Ziehungen: %1</translation>
    </message>
    <message>
        <source>Longest sequence identified: %1</source>
        <translation>Längste gefundene Folge: %1</translation>
    </message>
    <message>
        <source>Longest sequence first seen at iteration: %1</source>
        <translation>Längste Folge erstmals bei Ziehung Nr. %1</translation>
    </message>
    <message>
        <source>Estimate: none yet, no draw had a run of %1 or more.</source>
        <translation>Schätzung: noch keine, bisher hatte keine Ziehung eine Folge von %1 oder mehr Zahlen.</translation>
    </message>
    <message>
        <source>Estimate: 1 in %1, as %2 of %3 draws had a run of %4 or more.</source>
        <translation>Schätzung: 1 zu %1 (in %2 von %3 Ziehungen eine Folge von %4 oder mehr Zahlen).</translation>
    </message>
    <message>
        <source>Exact odds under this draw rule: 1 in %1, to the nearest hundredth</source>
        <translation>Exakte Chance bei dieser Ziehungsregel: 1 zu %1, auf Hundertstel gerundet</translation>
    </message>
    <message>
        <source>Exact odds for a fair draw: 1 in %1, to the nearest hundredth</source>
        <translation>Exakte Chance bei fairer Ziehung: 1 zu %1, auf Hundertstel gerundet</translation>
    </message>
    <message>
        <source>Iteration %1: %2</source>
        <translation>Ziehung %1: %2</translation>
    </message>
    <message>
        <source>%1 (1 in N)</source>
        <translation>%1 (1 zu N)</translation>
    </message>
    <message>
        <source>Exact odds, this draw rule (1 in N)</source>
        <translation>Exakte Chance, diese Ziehungsregel (1 zu N)</translation>
    </message>
    <message>
        <source>Exact odds, fair draw (1 in N)</source>
        <translation>Exakte Chance, faire Ziehung (1 zu N)</translation>
    </message>
</context>
<context>
    <name>RunwatchChart</name>
    <message>
        <source>Convergence of the estimates</source>
        <translation>Verlauf der Schätzungen</translation>
    </message>
    <message>
        <source>Copy Data</source>
        <translation>Daten kopieren</translation>
    </message>
    <message>
        <source>Save Image...</source>
        <translation>Bild speichern …</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>Draws</source>
        <translation>Ziehungen</translation>
    </message>
    <message>
        <source>1 in N</source>
        <translation>1 zu N</translation>
    </message>
    <message>
        <source>Run of %1</source>
        <translation>Folge von %1</translation>
    </message>
    <message>
        <source>Exact odds</source>
        <translation>Exakte Chance</translation>
    </message>
    <message>
        <source>95 % range</source>
        <translation>95-%-Bereich</translation>
    </message>
    <message>
        <source>Draws: %1</source>
        <translation>Ziehungen: %1</translation>
    </message>
    <message>
        <source>%1: 1 in %2 (%3 to %4)</source>
        <translation>%1: 1 zu %2 (%3 bis %4)</translation>
    </message>
    <message>
        <source>%1: none yet (1 in %2 or rarer)</source>
        <translation>%1: noch keine (1 zu %2 oder seltener)</translation>
    </message>
    <message>
        <source>No draws yet.</source>
        <translation>Noch keine Ziehungen.</translation>
    </message>
    <message>
        <source>%1: estimate 1 in %2, range %3 to %4, exact odds 1 in %5</source>
        <translation>%1: Schätzung 1 zu %2, Bereich %3 bis %4, exakte Chance 1 zu %5</translation>
    </message>
    <message>
        <source>%1: none yet, 1 in %2 or rarer, exact odds 1 in %3</source>
        <translation>%1: noch keine, 1 zu %2 oder seltener, exakte Chance 1 zu %3</translation>
    </message>
</context>
<context>
    <name>RunwatchResultsModel</name>
    <message>
        <source>Sequence length</source>
        <translation>Folgenlänge</translation>
    </message>
    <message>
        <source>No. of occurrences</source>
        <translation>Häufigkeit</translation>
    </message>
    <message>
        <source>Estimate, 1 in N</source>
        <translation>Schätzung, 1 zu N</translation>
    </message>
    <message>
        <source>Exact odds, 1 in N</source>
        <translation>Exakte Chance, 1 zu N</translation>
    </message>
    <message>
        <source>95 % range, from</source>
        <translation>95-%-Bereich, von</translation>
    </message>
    <message>
        <source>95 % range, to</source>
        <translation>95-%-Bereich, bis</translation>
    </message>
</context>
</TS>
