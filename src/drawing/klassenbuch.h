#pragma once

#include "domain/fehlzeit.h"
#include "domain/klassenbuchdaten.h"
#include "domain/klassentag.h"
#include "domain/unterrichtsausfall.h"
#include "drawing/seite.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

class Programm;
class Zeichenflaeche;

// The header cell of a day column: what it stands for and where it lies on the page.
struct TagesKopf
{
    QDate Datum;
    QString Tag; // code letter, ":" and the date as dd.mm.yyyy
    QString Tooltip;
    QRectF Bereich;
};

// The class register of one class: one row per student, one square column per teaching day.
class Klassenbuch
{
public:
    static inline const QColor Rot = QColor(255, 0, 0);

    Klassenbuch(Programm& programm, int klassenID);

    // Everything the page needs; the day pattern is built and the start date chosen.
    void datenLaden();
    void EventsLaden();
    // The class and its students with their absences again, in sorted order; the day
    // pattern stays.
    void SchuelerLaden();

    int klassenID() const { return m_klassenID; }
    const QList<BuchSchueler>& schueler() const { return m_schueler; }
    const QList<Unterrichtsausfall>& events() const { return m_events; }

    QDate StartDatum;
    int AnzahlTage = 11;
    int StartZeile = 1;
    bool Geaendert = false;

    // btnJM(0..3): first school day, one teaching weekday back or forward, last page.
    void Datumsnavigation(int knopf);
    // btnNamen(0..3): last student, one down, one up, first student.
    void Namensnavigation(int knopf);
    // Swaps the student at list position (1-based) with its neighbour above or below.
    bool NachOben(int position);
    bool NachUnten(int position);

    void SeiteZeichnen(Zeichenflaeche& flaeche, Seite& seite);

    // Results of the last drawn page.
    const QList<QDate>& SpaltenDatum() const { return m_spaltenDatum; }
    const QList<TagesKopf>& Koepfe() const { return m_koepfe; }
    double Zelle() const { return m_zelle; }

    // Where a point of the last drawn page lies: row 0 is the header, column 0 the names.
    struct Treffer
    {
        bool imRahmen = false;
        int zeile = 0;
        int spalte = 0;
    };
    Treffer Trefferpunkt(const QPointF& punkt) const;
    // The list position (1-based) of the student in a row, 0 when the row has none.
    int PositionInZeile(int zeile) const;

private:
    void ZellenGroesseBestimmen(Zeichenflaeche& flaeche, Seite& seite);
    TagesKopf SpalteZeichnen(Zeichenflaeche& flaeche, const Seite& seite, const QDate& tag, double x);
    void KopfTextZeichnen(Zeichenflaeche& flaeche, const QDate& tag, double x, double y);
    void FehlzeitZeichnen(Zeichenflaeche& flaeche, const Fehlzeit& fehlzeit, double x, double y);
    void BetraegeZeichnen(Zeichenflaeche& flaeche, const Fehlzeit& fehlzeit, double x, double y);
    void RasterZeichnen(Zeichenflaeche& flaeche, const Seite& seite);
    void ZeilenZeichnen(Zeichenflaeche& flaeche, const Seite& seite);
    void MitgliedschaftZeichnen(Zeichenflaeche& flaeche, const Seite& seite);
    QString Kennbuchstabe(int fehlGrundID) const;
    const Unterrichtsausfall* ErstesEvent(const QDate& tag, bool* schulweit) const;

    Programm& m_programm;
    int m_klassenID;
    KlassenTag m_klassenTag;
    QList<Unterrichtsausfall> m_events;
    QList<FehlGrund> m_gruende;
    QList<BuchSchueler> m_schueler;

    Seite m_seite;
    double m_zelle = 0;
    QList<QDate> m_spaltenDatum;
    QList<TagesKopf> m_koepfe;
};
