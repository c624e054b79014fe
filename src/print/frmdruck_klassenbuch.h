/*
 * Presents the class register as a mode of the preview window. The window calls it for setup,
 * loading, drawing and mouse clicks, while the register object does the drawing and finds the cell
 * that was hit. Setup has to come before everything that touches a control or the window. Changes
 * made through the dialogs are read back from the database and drawn again.
 */
#pragma once

#include "basis/programmwerte.h"
#include "drawing/klassenbuch.h"
#include "print/druckmodus_gui.h"

#include <QList>

class KopfFeld;
class QAction;
class QDateEdit;
class QLineEdit;
class QMenu;
class QPoint;

// The preview mode "Klassenbuch" of the class AktuelleKlassenID.
class KlassenbuchVorschau : public DruckModus
{
public:
    explicit KlassenbuchVorschau(Programm& programm);
    ~KlassenbuchVorschau() override;

    double Schriftgroesse() const override { return 12; }
    void einrichten(frmDruck& fenster) override;
    void datenLaden() override;
    void SeiteZeichnen(Zeichenflaeche& flaeche, Seite& seite) override;
    void vorDemDruck() override;
    void nachDemZeichnen() override;
    void seitenKlick(const QPointF& punkt, const QMouseEvent& ereignis) override;
    void navigation(int gruppe, int knopf) override;

    Klassenbuch& buch() { return m_buch; }

private:
    void AnzahlAendern(int schritt);
    void SchuelerVerschieben(int position, const QPoint& ort);
    void FehlzeitOeffnen(int position, const QDate& tag);
    void KopfGeklickt(KopfFeld* feld, const QPoint& ort);
    void EventOeffnen(Eventaktion aktion);
    void AusfallOeffnen();

    Programm& m_programm;
    Klassenbuch m_buch;
    // Null until einrichten() has stored the window; not owned.
    frmDruck* m_fenster = nullptr;
    // In the order of the register's day headers, matched to their number after every drawing.
    QList<KopfFeld*> m_koepfe;

    QDateEdit* DTPicker1 = nullptr;
    QLineEdit* txtAnzahlTage = nullptr;
    QMenu* mnuSchueler = nullptr;
    QAction* mnuNachOben = nullptr;
    QAction* mnuNachUnten = nullptr;
    QMenu* mnuPopUp = nullptr;
    QAction* mnuNeu = nullptr;
    QAction* mnuAendern = nullptr;
    QAction* mnuLoeschen = nullptr;
};
