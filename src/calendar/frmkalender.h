#pragma once

#include "basis/programmwerte.h"
#include "calendar/jahresraster_gui.h"

class QAction;
class QMenu;
class QToolButton;

// Opens the calendar modally in the given mode (programm.werte.KalenderModus); for one class's
// free days the class chooser asks for the class.
void KalenderZeigen(Programm& programm, Kalenderart modus, QWidget* eltern);

// "Kalender freie Tage": marks days with the mouse, creates entries for them and changes or
// deletes entries with a right click; or the birthday calendar.
class frmKalender : public JahresFenster
{
    Q_OBJECT
public:
    explicit frmKalender(Programm& programm, QWidget* eltern = nullptr);

    QMenu* popup() const { return mnuPopUp; }

protected:
    QList<TagesEintrag> EintraegeLaden() override;
    QString TagFaerben(Zeichenflaeche& flaeche, const QDate& tag, const QRectF& zelle) override;
    void nachDemZeichnen() override;

private:
    void aufbauen();
    bool klasseGewaehlt();
    void flaecheGedrueckt(const QDate& tag, Qt::MouseButton knopf, Qt::KeyboardModifiers tasten,
                          QMouseEvent* ereignis);
    void bildGedrueckt(const QDate& tag, Qt::MouseButton knopf, const QPoint& ort);
    void menueZeigen(const QDate& tag, const QPoint& ort);
    void geburtstagsMenue(const QDate& tag, const QPoint& ort);
    void NeuerEintrag();
    void eventOeffnen(Eventaktion aktion);
    void farbenWaehlen();
    void feiertageEinstellen();

    Kalenderart m_modus = Kalenderart::Schule;
    QString m_titel;
    QMenu* mnuPopUp = nullptr;
    QAction* mnuNeu = nullptr;
    QAction* mnuEintrag = nullptr;
    QAction* mnuLoeschen = nullptr;
    QToolButton* btnSave = nullptr;
    QToolButton* btnDelete = nullptr;
};
